// The moments at which the conformance test compares the DOS program under
// DOSBox with the emulated PC: the advert complete on the screen, at the
// start of its hold (the second flash fade's pre-delay); the middle of the
// second fade, at the first retrace end a fixed time after that hold
// began; and the greetings page with the whole exit prompt, as the show
// starts to wait for the key.
//
// Both sides link the show with ld's --wrap on FlashFade, WaitRetrace and
// ReadKeyStroke (see dump_points.cpp), so the snapshots are taken at the
// same calls and, in the middle of the fade, by the same timer; what a
// snapshot does is up to the side: files through DOS, or a copy of the
// emulated PC's memory and DAC.
#pragma once

#include <stdint.h>


enum DumpMoment : uint8_t { kAdvertHold, kKeyWait, kMidFade };

// Records the frame buffer (64,000 bytes from A000:0000) and the DAC (256
// entries of red, green and blue) as they are now.
void DumpScreen(DumpMoment moment);

// The middle of the second fade, on the system timer from the moment the
// advert's hold begins (after its snapshot): the advert table's hold
// (5,500 ms in the show as it comes), then this long for the flood, the
// grey ramp and 32 of the 64 frames of levels. The
// snapshot is taken at the first retrace end from then on, before the
// next level's fill, so the screen is one level all over; a machine a
// frame behind or ahead shows the level next to it.
const uint32_t kMidFadeAfterHoldMs = 464;
