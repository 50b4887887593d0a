#include <gtest/gtest.h>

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

}  // namespace
