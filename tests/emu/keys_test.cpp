// Which key presses end the show's key wait.
#include <gtest/gtest.h>

#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "support/harness.h"

namespace {

using emu::HostKey;
using emu::KeyModifiers;

struct KeyCase {
    const char* name;
    HostKey key;
    KeyModifiers modifiers;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

// Plays the show on a fresh machine with one press at the given machine time. The run ends either
// because the program exits or because the tap stops it at 15 s, and the result's exited flag
// tells which.
emu::RunResult RunWithPressAt(uint64_t atNs, const KeyCase& press) {
    emu::EmulatedPc pc;
    pc.TypeKey(atNs, press.key, press.modifiers);
    test::FrameTap tap;
    // Later than the 12 s by which an ending key must have let the program exit, so a run cut off
    // here had at least 3 s more to react to the key.
    tap.stopAtNs = 15'000 * test::kMs;
    tap.now = [&] { return pc.Now(); };
    return pc.Run(RunShow, tap);
}

class EndingKey : public testing::TestWithParam<KeyCase> {};

// The press comes at 1 s, while the show still plays, so the keystroke has to be kept until the
// program looks for one.
TEST_P(EndingKey, EndsTheWaitWithExitCode0) {
    emu::RunResult result = RunWithPressAt(1'000 * test::kMs, GetParam());
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_LT(result.endNs, 12'000 * test::kMs);  // right after the show
}

INSTANTIATE_TEST_SUITE_P(Keys, EndingKey,
                         testing::Values(KeyCase{"letter", HostKey::Q, {}},
                                         KeyCase{"capital", HostKey::Q, {.shift = true}},
                                         KeyCase{"enter", HostKey::Enter, {}}, KeyCase{"escape", HostKey::Escape, {}},
                                         KeyCase{"cursor up", HostKey::Up, {}},
                                         KeyCase{"cursor left", HostKey::Left, {}}, KeyCase{"F1", HostKey::F1, {}},
                                         KeyCase{"F10", HostKey::F10, {}},
                                         KeyCase{"ctrl C", HostKey::C, {.ctrl = true}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "cursor up" becomes cursor_up. The cast matters because isalnum is
                             // undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& c : name) c = std::isalnum(uint8_t(c)) ? c : '_';
                             return name;
                         });

class SilentKey : public testing::TestWithParam<KeyCase> {};

// A false exited flag means the tap had to stop the run: the press left nothing that the key wait
// would accept.
TEST_P(SilentKey, DoesNotEndTheWait) {
    emu::RunResult result = RunWithPressAt(1'000 * test::kMs, GetParam());
    EXPECT_FALSE(result.exited);
}

// Modifier keys carry their own flag as well, as they would when really held down. The names have
// no spaces, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Keys, SilentKey,
                         testing::Values(KeyCase{"shift", HostKey::Shift, {.shift = true}},
                                         KeyCase{"ctrl", HostKey::Ctrl, {.ctrl = true}},
                                         KeyCase{"alt", HostKey::Alt, {.alt = true}},
                                         KeyCase{"F11", HostKey::F11, {}}, KeyCase{"F12", HostKey::F12, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, AKeyTypedBeforeTheStartCounts) {
    emu::EmulatedPc pc;
    // Typed ahead of Run, so the program finds the key without one arriving during the show.
    pc.TypeKeyBeforeStart(HostKey::K);
    test::FrameTap tap;
    emu::RunResult result = pc.Run(RunShow, tap);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_LT(result.endNs, 12'000 * test::kMs);
}

// The BIOS buffer is a ring of 16 slots with one kept free to tell full from empty, so it takes 15
// keystrokes. No program runs here to take any out, and the sixteenth is refused with false.
TEST(Keys, AFullBufferDropsTheSixteenthKeystroke) {
    emu::Machine machine;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(machine.StoreKeystroke(uint16_t(0x1E61 + i))) << i;
    EXPECT_FALSE(machine.StoreKeystroke(0x1F73));
}

}  // namespace
