// ZTIMES.COM, for the DOS benchmark (tools/bench_dos.sh): ZINTHOS.COM's
// objects with FillScreen and ReadKeyStroke wrapped, which read the system
// timer as the program starts, as every fill starts and ends, and as the
// show starts to wait for its key, the exit prompt complete on the screen.
// Before the key is read, the readings go to TIMES.BIN: 32-bit counts of
// the 1,193,182 Hz timer, least significant byte first, in this order:
// the start, then a start and an end for each of the 130 fills (the first
// flood, the 64 levels of the first fade, the second flood, the 64 levels
// of the second fade), then the key wait. Each reading is a few dozen
// instructions, nothing against a fill's 16,000 stores.
#include "dos_io.h"
#include "platform/dos/play_show.h"
#include "platform/vga.h"

extern "C" void __real__Z10FillScreenh(ColorIndex colour);
extern "C" uint8_t __real__Z13ReadKeyStrokev();

namespace {

const uint16_t kFills = 130;
const uint16_t kReadings = 1 + 2 * kFills + 1;

uint32_t readings[kReadings];
uint16_t taken;

void Take() {
    if (taken < kReadings) readings[taken++] = ReadTimerCount();
}

}  // namespace

extern "C" void __wrap__Z10FillScreenh(ColorIndex colour) {
    Take();
    __real__Z10FillScreenh(colour);
    Take();
}

extern "C" uint8_t __wrap__Z13ReadKeyStrokev() {
    Take();
    int16_t file = CreateFile("TIMES.BIN");
    if (file >= 0) {
        WriteToFile(file, Near(readings), static_cast<uint16_t>(taken * sizeof readings[0]));
        CloseFile(file);
    }
    return __real__Z13ReadKeyStrokev();
}

extern "C" void program_main() {
    Take();
    PlayShow();
}
