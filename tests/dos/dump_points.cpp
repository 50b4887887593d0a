// The wrapped Pause and ReadKeyStroke of the dump build: each takes its
// snapshot, then does what the show asked for. Freestanding, built for DOS
// and for the host alike.
#include "dump_points.h"

extern "C" void __real__Z5Pauset(uint16_t milliseconds);
extern "C" uint8_t __real__Z13ReadKeyStrokev();

extern "C" void __wrap__Z5Pauset(uint16_t milliseconds) {
    if (milliseconds == kAdvertHoldMs) DumpScreen(kAdvertHold);
    __real__Z5Pauset(milliseconds);
}

extern "C" uint8_t __wrap__Z13ReadKeyStrokev() {
    DumpScreen(kKeyWait);
    return __real__Z13ReadKeyStrokev();
}
