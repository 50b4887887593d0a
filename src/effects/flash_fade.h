// The show's whole-screen transition: a pause, a flood with colour 15, a
// grey ramp in entries 0 to 63, and 64 retrace-paced fills from 63 to 0.
#pragma once

#include <stdint.h>

// `preDelayMs` up to ten minutes, in pieces of Pause's 16 bits.
void FlashFade(uint32_t preDelayMs);
