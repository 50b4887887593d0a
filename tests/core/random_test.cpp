/*
 * Checks that NextRandom steps the global randSeed to seed * 134775813 + 1, modulo 2^32, and
 * returns the high 32 bits of the new seed times the range. The seed outlives each test, so every
 * test sets it before drawing.
 */
#include <gtest/gtest.h>

#include "text/random.h"

namespace {

struct Draw {
    uint16_t value;
    uint32_t seedAfter;
};

void ExpectDraws(uint16_t range, const std::vector<Draw>& draws) {
    randSeed = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(NextRandom(range), draws[i].value) << "range " << range << " draw " << i;
        EXPECT_EQ(randSeed, draws[i].seedAfter) << "range " << range << " draw " << i;
    }
}

TEST(NextRandom, FollowsTheGeneratorFromSeedZero) {
    // The seeds do not depend on the range, only the values do. The third seed is about 0.861 of
    // 2^32, so range 5 gives 4 (4.31 cut down) and range 7 gives 6 (6.03).
    ExpectDraws(5, {{0, 1}, {0, 134775814}, {4, 3698175007}, {1, 870078620}, {1, 1172187917}});
    ExpectDraws(7, {{0, 1}, {0, 134775814}, {6, 3698175007}, {1, 870078620}, {1, 1172187917}});
}

TEST(NextRandom, RangesZeroAndOneGiveZeroAndStillAdvance) {
    for (uint16_t range : {0, 1}) {
        randSeed = 0x9ABCDEF0;
        for (int i = 0; i < 1000; ++i) {
            uint32_t before = randSeed;
            EXPECT_EQ(NextRandom(range), 0);
            EXPECT_EQ(randSeed, before * 134775813u + 1u);
        }
    }
}

TEST(NextRandom, GivesZeroForEveryRangeOnTheStepThatLeavesSeedOne) {
    for (uint16_t range : {2, 5, 7, 1000, 65535}) {
        randSeed = 0;
        // Seed 0 steps to 1, so the product is the range itself, too small to reach the high half.
        EXPECT_EQ(NextRandom(range), 0) << range;
        EXPECT_EQ(randSeed, 1u);
    }
}

TEST(NextRandom, TakesTheHighBitsOfTheFullProduct) {
    // Against the 64-bit product, over seeds whose low halves carry.
    for (uint32_t seed : {0xFFFFFFFEu, 0x7FFF0000u, 0x0000FFFFu, 0x12345678u}) {
        for (uint16_t range : {3, 255, 65535}) {
            randSeed = seed;
            uint32_t next = seed * 134775813u + 1u;
            // Widened before multiplying, or the high half would be lost.
            uint16_t expected = uint16_t((uint64_t(next) * range) >> 32);
            EXPECT_EQ(NextRandom(range), expected) << seed << " " << range;
        }
    }
}

}  // namespace
