// The wrapped Pause, WaitRetrace and ReadKeyStroke of the dump build: each
// takes its snapshot, then does what the show asked for. Freestanding,
// built for DOS and for the host alike.
#include "dump_points.h"

#include "platform/pc.h"

extern "C" void __real__Z5Pauset(uint16_t milliseconds);
extern "C" void __real__Z11WaitRetracev();
extern "C" uint8_t __real__Z13ReadKeyStrokev();

namespace {

// kMidFadeMs in timer counts (1,193,182 a second), as Pause counts.
const uint32_t kMidFadeCounts = kMidFadeMs * (kTimerHz / 1000) + kMidFadeMs * (kTimerHz % 1000) / 1000;

// The timer when the advert's hold began, and whether it has, and whether
// the snapshot in the middle of the fade is taken.
uint32_t holdStart PROGRAM_STATE;
uint8_t holdStarted PROGRAM_STATE;
uint8_t midFadeTaken PROGRAM_STATE;

}  // namespace

extern "C" void __wrap__Z5Pauset(uint16_t milliseconds) {
    if (milliseconds == kAdvertHoldMs) {
        DumpScreen(kAdvertHold);
        // After the snapshot, which takes its time on DOS: the hold begins.
        holdStart = ReadTimerCount();
        holdStarted = 1;
    }
    __real__Z5Pauset(milliseconds);
}

extern "C" void __wrap__Z11WaitRetracev() {
    __real__Z11WaitRetracev();
    if (holdStarted && !midFadeTaken && ReadTimerCount() - holdStart >= kMidFadeCounts) {
        midFadeTaken = 1;
        DumpScreen(kMidFade);
    }
}

extern "C" uint8_t __wrap__Z13ReadKeyStrokev() {
    DumpScreen(kKeyWait);
    return __real__Z13ReadKeyStrokev();
}
