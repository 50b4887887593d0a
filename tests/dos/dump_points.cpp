// The wrapped FlashFade, WaitRetrace and ReadKeyStroke of the dump build:
// each takes its snapshot, then does what the show asked for. Freestanding,
// built for DOS and for the host alike.
#include "dump_points.h"

#include "platform/pc.h"
#include "show/advert_table.h"

extern "C" void __real__Z9FlashFadej(uint32_t preDelayMs);
extern "C" void __real__Z11WaitRetracev();
extern "C" uint8_t __real__Z13ReadKeyStrokev();

namespace {

// Milliseconds in timer counts (1,193,182 a second), as Pause counts.
uint32_t TimerCounts(uint32_t ms) { return ms * (kTimerHz / 1000) + ms * (kTimerHz % 1000) / 1000; }

// The flash fades begun; the timer when the advert's hold began, and
// whether it has, and whether the snapshot in the middle of the fade is
// taken.
uint8_t flashFades PROGRAM_STATE;
uint32_t holdStart PROGRAM_STATE;
uint8_t holdStarted PROGRAM_STATE;
uint8_t midFadeTaken PROGRAM_STATE;

}  // namespace

// The second flash fade begins with the advert's hold.
extern "C" void __wrap__Z9FlashFadej(uint32_t preDelayMs) {
    if (++flashFades == 2) {
        DumpScreen(kAdvertHold);
        // After the snapshot, which takes its time on DOS: the hold begins.
        holdStart = ReadTimerCount();
        holdStarted = 1;
    }
    __real__Z9FlashFadej(preDelayMs);
}

extern "C" void __wrap__Z11WaitRetracev() {
    __real__Z11WaitRetracev();
    if (holdStarted && !midFadeTaken &&
        ReadTimerCount() - holdStart >= TimerCounts(showAdvert->advertHoldMs + kMidFadeAfterHoldMs)) {
        midFadeTaken = 1;
        DumpScreen(kMidFade);
    }
}

extern "C" uint8_t __wrap__Z13ReadKeyStrokev() {
    DumpScreen(kKeyWait);
    return __real__Z13ReadKeyStrokev();
}
