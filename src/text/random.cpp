#include "text/random.h"

#include "platform/pc.h"

uint32_t randSeed PROGRAM_STATE;

namespace {
const uint32_t kMultiplier = 0x08088405;  // 134775813
}

uint16_t NextRandom(uint16_t range) {
    randSeed = randSeed * kMultiplier + 1;
    // The upper 16 bits of the 48-bit product randSeed * range, in 32-bit
    // steps: the high half's product plus the carry from the low half's.
    uint32_t high = (randSeed >> 16) * range;
    uint32_t low = (randSeed & 0xFFFF) * range;
    return static_cast<uint16_t>((high + (low >> 16)) >> 16);
}
