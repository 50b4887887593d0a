// The show's random generator: a 32-bit linear congruential generator that
// starts from the same state in every run.
#pragma once

#include <stdint.h>

// Starts at 0; advanced by NextRandom and nothing else.
extern uint32_t randSeed;

// Advances randSeed and returns a value from 0 to range - 1 (0 for a range
// of 0), taken from the seed's high-order bits.
uint16_t NextRandom(uint16_t range);
