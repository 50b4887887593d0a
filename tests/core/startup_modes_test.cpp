// The show started in other display modes than 80x25 colour text.
#include <gtest/gtest.h>

#include "platform/services.h"
#include "show/show.h"
#include "support/harness.h"

namespace {

using test::BdaByte;

struct Ending {
    emu::RunResult result;
    uint8_t mode;
    uint8_t lastRow;
    uint8_t charHeight;
    uint16_t recordedMode;
    std::string farewellRow;  // row 1 of the text memory of the start-up mode, at the restore
};

Ending RunStartedIn(uint8_t mode, bool tall, uint32_t textMemory) {
    emu::MachineConfig config;
    config.startupMode = mode;
    config.startupTallText = tall;
    emu::Machine machine(config);
    test::InterruptLog log(machine);
    machine.observer = &log;
    Ending ending{};
    log.onCall = [&](const test::InterruptCall& call) {
        bool modeSet = call.number == 0x10 && (call.regs.ax >> 8) == 0;
        if (modeSet && machine.VideoMode() == 0x13) {
            ending.farewellRow = test::TextRow(machine, textMemory, 1, test::BdaWord(machine, 0x4A));
        }
    };
    machine.PressKey(emu::HostKey::Space);
    ending.result = emu::RunProgram(machine, RunShow);
    ending.mode = machine.VideoMode();
    ending.lastRow = BdaByte(machine, 0x84);
    ending.charHeight = machine.vga.crtc.CharacterHeight();
    ending.recordedMode = startupTextMode;
    return ending;
}

TEST(StartupModes, FiftyRowTextComesBackWithFiftyRowsAndThe8x8Font) {
    Ending ending = RunStartedIn(0x03, true, 0xB8000);
    ASSERT_TRUE(ending.result.exited);
    EXPECT_EQ(ending.result.exitCode, 0);
    EXPECT_EQ(ending.recordedMode, 0x0103);
    EXPECT_EQ(ending.mode, 0x03);
    EXPECT_EQ(ending.lastRow, 49);
    EXPECT_EQ(ending.charHeight, 8);
}

TEST(StartupModes, AGraphicsModeIsSwitchedToMode3AndMode3IsRestored) {
    Ending ending = RunStartedIn(0x12, false, 0xB8000);
    ASSERT_TRUE(ending.result.exited);
    EXPECT_EQ(ending.recordedMode, 0x0003);
    EXPECT_EQ(ending.mode, 0x03);
    EXPECT_EQ(ending.lastRow, 24);
    EXPECT_EQ(ending.charHeight, 16);
}

TEST(StartupModes, MonochromeTextComesBack) {
    // The farewell is written while mode 13h is set, so it goes to B8000h.
    Ending ending = RunStartedIn(0x07, false, 0xB8000);
    ASSERT_TRUE(ending.result.exited);
    EXPECT_EQ(ending.recordedMode, 0x0007);
    EXPECT_EQ(ending.mode, 0x07);
    EXPECT_EQ(ending.lastRow, 24);
    EXPECT_EQ(ending.farewellRow.substr(0, 9), "Ikkkkkkkk");
}

TEST(TextLines, InMonochromeModeGoToB0000AndScrollAtTheBottom) {
    emu::MachineConfig config;
    config.startupMode = 0x07;
    config.startupScreen = {};
    emu::Machine machine(config);
    emu::RunProgram(machine, [] {
        StartServices();
        for (int i = 0; i < 25; ++i) WriteTextLine(MakeText("line"));
        WriteTextLine(MakeText("last"));
    });
    // 26 lines and their line ends on 25 rows: the first two scrolled off.
    EXPECT_EQ(test::TextRow(machine, 0xB0000, 22, 80).substr(0, 5), "line ");
    EXPECT_EQ(test::TextRow(machine, 0xB0000, 23, 80).substr(0, 5), "last ");
    EXPECT_EQ(test::TextRow(machine, 0xB0000, 24, 80).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(test::BdaWord(machine, 0x50), 24 << 8);
    EXPECT_EQ(machine.vga.crtc.CursorLocation(), 24 * 80);
    EXPECT_EQ(test::TextRow(machine, 0xB8000, 0, 80).find("line"), std::string::npos);
}

}  // namespace
