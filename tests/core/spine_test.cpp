// The show's frame on the emulated PC: start-up, mode 13h, the key wait,
// the farewell and the ending, and the Ctrl-Break path.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services.h"
#include "show/show.h"
#include "support/harness.h"

namespace {

using test::BdaByte;
using test::BdaWord;

constexpr uint8_t kVideo = 0x10;
constexpr uint8_t kKeyboard = 0x16;
constexpr uint32_t kColourText = 0xB8000;

uint8_t Ah(const test::InterruptCall& call) { return uint8_t(call.regs.ax >> 8); }
uint8_t Al(const test::InterruptCall& call) { return uint8_t(call.regs.ax); }

// The index of the first call matching `match`, or the number of calls.
template <typename Match>
size_t FirstCall(const test::InterruptLog& log, Match match) {
    auto found = std::find_if(log.calls.begin(), log.calls.end(), match);
    return size_t(found - log.calls.begin());
}

bool IsModeSet(const test::InterruptCall& call, uint8_t mode) {
    return call.number == kVideo && Ah(call) == 0x00 && Al(call) == mode;
}

// What text memory and the BIOS held when the show asked for its start-up
// mode back.
struct AtRestore {
    bool seen = false;
    uint8_t displayedMode = 0;
    uint16_t columns = 0;
    std::string row0, row1;
    uint8_t row1Attribute = 0;
    uint16_t cursor = 0;
    uint16_t crtcCursor = 0;
};

TEST(Spine, SetsMode13hWaitsForAKeyWritesTheFarewellAndRestoresTextMode) {
    emu::MachineConfig config;
    config.startupScreen = {};  // a blank screen, so that the empty line shows as blank
    emu::Machine machine(config);
    test::InterruptLog log(machine);
    machine.observer = &log;
    AtRestore atRestore;
    log.onCall = [&](const test::InterruptCall& call) {
        if (!IsModeSet(call, 0x03) || atRestore.seen) return;
        atRestore.seen = true;
        atRestore.displayedMode = machine.VideoMode();
        atRestore.columns = BdaWord(machine, 0x4A);
        atRestore.row0 = test::TextRow(machine, kColourText, 0, atRestore.columns);
        atRestore.row1 = test::TextRow(machine, kColourText, 1, atRestore.columns);
        atRestore.row1Attribute = machine.memory.Read(kColourText + atRestore.columns * 2 + 1);
        atRestore.cursor = BdaWord(machine, 0x50);
        atRestore.crtcCursor = machine.vga.crtc.CursorLocation();
    };
    machine.PressKey(emu::HostKey::Enter);

    testing::internal::CaptureStdout();
    emu::RunResult result = emu::RunProgram(machine, RunShow);
    std::string standardOutput = testing::internal::GetCapturedStdout();

    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(standardOutput, "");

    size_t modeSet = FirstCall(log, [](const auto& c) { return IsModeSet(c, 0x13); });
    size_t keyRead = FirstCall(log, [](const auto& c) { return c.number == kKeyboard && Ah(c) == 0x00; });
    size_t restore = FirstCall(log, [](const auto& c) { return IsModeSet(c, 0x03); });
    ASSERT_LT(modeSet, log.calls.size());
    EXPECT_LT(modeSet, keyRead);
    EXPECT_LT(keyRead, restore);
    ASSERT_LT(restore, log.calls.size());

    // The farewell went to text memory at the BIOS cursor while mode 13h was
    // on the screen: an empty line, then the second line, then the cursor
    // at the start of the line below.
    ASSERT_TRUE(atRestore.seen);
    EXPECT_EQ(atRestore.displayedMode, 0x13);
    EXPECT_EQ(atRestore.row1.substr(0, 10), "Ikkkkkkkk ");
    EXPECT_EQ(atRestore.row1Attribute, 0x07);
    EXPECT_EQ(atRestore.row0.find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(atRestore.cursor, 0x0200);
    EXPECT_EQ(atRestore.crtcCursor, 2 * atRestore.columns);

    // The start-up mode is back, and with it an empty screen.
    EXPECT_EQ(machine.VideoMode(), 0x03);
    EXPECT_EQ(BdaByte(machine, 0x84), 24);
    EXPECT_EQ(test::TextRow(machine, kColourText, 1, 80).find_first_not_of(' '), std::string::npos);
}

TEST(Spine, WithNoKeyWaitsWithoutEnd) {
    emu::Machine machine;
    test::FrameTap clock;
    clock.stopAtNs = 60'000 * test::kMs;
    clock.now = [&] { return machine.time.now; };
    machine.display = &clock;
    emu::RunResult result = emu::RunProgram(machine, RunShow);
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(machine.VideoMode(), 0x13);
}

TEST(Spine, CtrlBreakEndsTheShowWith255AtTheKeyRead) {
    emu::Machine machine;
    const uint32_t breakVector = 0x1B * 4;
    const uint32_t vectorBefore =
        machine.memory.ReadWord(breakVector) | uint32_t(machine.memory.ReadWord(breakVector + 2)) << 16;
    test::FrameTap clock;
    machine.keys.Add({500 * test::kMs, emu::HostKey::Pause, {.ctrl = true}});
    clock.stopAtNs = 20'000 * test::kMs;
    clock.now = [&] { return machine.time.now; };
    machine.display = &clock;
    test::InterruptLog log(machine);
    machine.observer = &log;

    emu::RunResult result = emu::RunProgram(machine, RunShow);

    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_GE(result.endNs, 500 * test::kMs);
    // The display stays in mode 13h, with "^C" drawn at the cursor (row 0)
    // in the 8x8 font; no farewell, no mode set after 13h.
    EXPECT_EQ(machine.VideoMode(), 0x13);
    const auto& font = machine.config.font8x8;
    for (int cell = 0; cell < 2; ++cell) {
        uint8_t ch = cell == 0 ? '^' : 'C';
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool lit = font[ch * 8 + y] & (0x80 >> x);
                uint8_t pixel = machine.memory.Read(0xA0000 + y * 320 + cell * 8 + x);
                EXPECT_EQ(pixel != 0, lit) << char(ch) << " at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(log.Count(kVideo, 0x00), 1u);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(test::TextRow(machine, kColourText, row, 80).find("Ikkkkkkkk"), std::string::npos);
    }
    const uint32_t vectorAfter =
        machine.memory.ReadWord(breakVector) | uint32_t(machine.memory.ReadWord(breakVector + 2)) << 16;
    EXPECT_EQ(vectorAfter, vectorBefore);
    EXPECT_TRUE(machine.KeyboardBufferEmpty());
}

TEST(Spine, EveryRunStartsFromTheProgramsInitialState) {
    // An extended key leaves its scan code for a next read; the next run
    // of the program must not find it there.
    {
        emu::Machine machine;
        machine.PressKey(emu::HostKey::Up);
        emu::RunResult result = emu::RunProgram(machine, RunShow);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.exitCode, 0);
    }
    emu::Machine machine;
    test::FrameTap clock;
    clock.stopAtNs = 2'000 * test::kMs;
    clock.now = [&] { return machine.time.now; };
    machine.display = &clock;
    emu::RunResult result = emu::RunProgram(machine, RunShow);
    EXPECT_FALSE(result.exited);
}

}  // namespace
