/*
 * Runs small programs on an emulated VGA and checks how its palette registers store, return and
 * show colours. The programs go through the platform calls and ports, while the checks read the
 * machine's own palette entries, or the last frame handed to a display, after the run has ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vga.h"
#include "support/harness.h"

namespace {

TEST(Dac, KeepsTheLowSixBitsOfEachComponent) {
    emu::Machine machine;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        // Six bits remain of each component: 127 & 63 is 63, and 65 & 63 is 1.
        SetDacEntry(200, 127, 0, 65);
    });
    EXPECT_EQ(machine.vga.dac.entries[200], (emu::DacEntry{63, 0, 1}));
}

TEST(Dac, ReadsBackThroughTheReadAddressAndAdvancesAfterBlue) {
    // Static, so that the program lambda can use it without a capture.
    static uint8_t readBack[6];
    emu::Machine machine;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        // Two entries in one go: the address moves on after each blue.
        WritePort(0x3C8, 10);
        // The last value is too wide on purpose: 70 - 64 leaves the 6 expected at the end of the
        // read.
        for (uint8_t value : {1, 2, 3, 4, 5, 70}) WritePort(0x3C9, value);
        WritePort(0x3C7, 10);
        for (uint8_t& value : readBack) value = ReadPort(0x3C9);
    });
    EXPECT_EQ(machine.vga.dac.entries[10], (emu::DacEntry{1, 2, 3}));
    const uint8_t expected[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(readBack[i], expected[i]) << i;
}

TEST(Dac, ModeSetLoadsTheDefaultPalette) {
    emu::Machine machine;
    emu::RunProgram(machine, [] { SetVideoMode(kMode13h); });
    EXPECT_EQ(machine.vga.dac.entries[0], (emu::DacEntry{0, 0, 0}));
    EXPECT_EQ(machine.vga.dac.entries[15], (emu::DacEntry{63, 63, 63}));
    EXPECT_EQ(machine.vga.dac.entries[31], (emu::DacEntry{63, 63, 63}));  // end of the grey ramp
}

TEST(Scanout, ShowsEverySixBitLevelAsItsNearestEightBitLevel) {
    emu::Machine machine;
    test::FrameTap tap;
    emu::Frame last;
    tap.onFrame = [&](const emu::Frame& frame) { last = frame; };
    machine.display = &tap;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        for (uint8_t level = 0; level < 64; ++level) {
            SetDacEntry(level, level, level, level);
            // Offset and colour are both the level, so level 5 lands in row 0 at column 5, where
            // the check looks for it.
            PutPixel(level, level);
        }
        WaitRetrace();
        WaitRetrace();
    });
    ASSERT_EQ(last.width, 320);
    for (int level = 0; level < 64; ++level) {
        // Scaling by 255/63 and rounding: level 1 gives 4.05, so 4; level 32 gives 129.5, so 130;
        // level 63 gives 255.
        long expected = std::lround(level * 255.0 / 63.0);
        const uint8_t* pixel = last.Pixel(level, 0);
        EXPECT_EQ(pixel[0], expected) << level;
        EXPECT_EQ(pixel[1], expected) << level;
        EXPECT_EQ(pixel[2], expected) << level;
    }
}

}  // namespace
