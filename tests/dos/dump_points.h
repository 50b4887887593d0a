// The two moments at which the conformance test compares the DOS program
// under DOSBox with the emulated PC: the advert complete on the screen, at
// the start of its 5,500 ms hold, and the greetings page with the whole
// exit prompt, as the show starts to wait for the key.
//
// Both sides link the show with ld's --wrap on Pause and ReadKeyStroke (see
// dump_points.cpp), so the snapshots are taken at the same calls; what a
// snapshot does is up to the side: files through DOS, or a copy of the
// emulated PC's memory and DAC.
#pragma once

#include <stdint.h>

// kAdvertHoldMs: the pause that holds the finished advert on the screen.
#include "show/show.h"

enum DumpMoment : uint8_t { kAdvertHold, kKeyWait };

// Records the frame buffer (64,000 bytes from A000:0000) and the DAC (256
// entries of red, green and blue) as they are now.
void DumpScreen(DumpMoment moment);
