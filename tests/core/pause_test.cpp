#include <gtest/gtest.h>

#include "platform/long_pause.h"
#include "platform/services.h"
#include "support/harness.h"

namespace {

emu::Machine* machineUnderTest = nullptr;
uint16_t pauseMs = 0;
uint64_t pauseNs = 0;


class PauseTest : public testing::TestWithParam<uint16_t> {};

TEST_P(PauseTest, LastsItsTimeOnTheMachineClock) {
    emu::Machine machine;
    machineUnderTest = &machine;
    pauseMs = GetParam();
    emu::RunProgram(machine, [] {
        uint64_t start = machineUnderTest->time.now;
        Pause(pauseMs);
        pauseNs = machineUnderTest->time.now - start;
    });
    double ms = double(pauseNs) / 1e6;
    // At least the time asked for, and less than one beam event (at most a
    // blanking interval, 12 lines) plus one timer read later.
    EXPECT_GE(ms, pauseMs);
    EXPECT_LT(ms, pauseMs + 0.4);
}

INSTANTIATE_TEST_SUITE_P(Durations, PauseTest, testing::Values(1, 200, 5500, 65535));

TEST(Pause, OfZeroReturnsAtOnce) {
    emu::Machine machine;
    machineUnderTest = &machine;
    emu::RunProgram(machine, [] {
        uint64_t start = machineUnderTest->time.now;
        Pause(0);
        pauseNs = machineUnderTest->time.now - start;
    });
    EXPECT_LT(pauseNs, 10'000u);  // one timer read
}

// An advert's times reach ten minutes, past Pause's 16 bits: the pieces
// add up to the whole, with no piece's rounding or timer read lost.
class LongPauseTest : public testing::TestWithParam<uint32_t> {};

uint32_t longPauseMs = 0;

TEST_P(LongPauseTest, LastsItsWholeTimeOnTheMachineClock) {
    emu::Machine machine;
    machineUnderTest = &machine;
    longPauseMs = GetParam();
    emu::RunProgram(machine, [] {
        uint64_t start = machineUnderTest->time.now;
        PauseLong(longPauseMs);
        pauseNs = machineUnderTest->time.now - start;
    });
    double ms = double(pauseNs) / 1e6;
    EXPECT_GE(ms, longPauseMs);
    // Each piece may end up to 0.4 ms late, as one Pause may.
    EXPECT_LT(ms, longPauseMs + 0.4 * (longPauseMs / 60'000 + 1));
}

INSTANTIATE_TEST_SUITE_P(Durations, LongPauseTest, testing::Values(0u, 5500u, 65'536u, 150'001u, 600'000u));

}  // namespace
