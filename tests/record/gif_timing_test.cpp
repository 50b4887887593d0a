// The GIF's own clock: 2 cs slots, the last one taking the rest, the
// delays adding up to the show's length to the centisecond.
#include <gtest/gtest.h>

#include "gif/gif_timing.h"

namespace {

using namespace record;

struct LengthCase {
    uint64_t endNs;
    uint64_t slots;
    uint32_t lastDelayCs;
};

TEST(GifTiming, SlotsCoverTheShowWithoutDrift) {
    const LengthCase cases[] = {
        {11'761'088'149, 588, 2},                                         // 1176 cs
        {14'765'962'000, 738, 3},                                         // 1477 cs: the last slot takes 3
        {14'764'999'999, 738, 2},                                         // 1476 cs, rounded down
        {14'765'000'000, 738, 3},                                         // 1477 cs, rounded up
        {20'000'000, 1, 2},       {30'000'000, 1, 3}, {3'000'000, 1, 2},  // shorter than a slot: one frame of 2 cs
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(SlotCount(c.endNs), c.slots) << c.endNs;
        EXPECT_EQ(SlotDelayCs(c.slots - 1, c.endNs), c.lastDelayCs) << c.endNs;
    }
}

TEST(GifTiming, DelaysAddUpToTheRoundedLengthForEveryLength) {
    for (uint64_t endNs = 15'000'000; endNs < 2'000'000'000; endNs += 3'333'333) {
        uint64_t total = 0;
        for (uint64_t slot = 0; slot < SlotCount(endNs); ++slot) {
            uint32_t delay = SlotDelayCs(slot, endNs);
            ASSERT_GE(delay, kSlotCs) << endNs;
            total += delay;
        }
        ASSERT_EQ(total, ShowLengthCs(endNs)) << endNs;
        // Within half a centisecond of the machine time.
        ASSERT_LE(std::llabs(int64_t(total * kCentisecondNs) - int64_t(endNs)), int64_t(kCentisecondNs / 2)) << endNs;
    }
}

TEST(GifTiming, ASlotSettledAsNotLastNeverIsTheLast) {
    // Whatever the end turns out to be, as long as it comes after the
    // time at which the slot was settled.
    for (uint64_t runningNs = 0; runningNs < 300'000'000; runningNs += 1'000'000) {
        for (uint64_t endNs = runningNs + 1; endNs < runningNs + 60'000'000; endNs += 700'000) {
            for (uint64_t slot = 0; slot < 20; ++slot) {
                if (CertainlyNotLastSlot(slot, runningNs)) {
                    ASSERT_LT(slot + 1, SlotCount(endNs)) << slot << " " << runningNs << " " << endNs;
                }
            }
        }
    }
}

}  // namespace
