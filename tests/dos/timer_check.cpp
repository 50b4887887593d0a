// TIMERCHK.COM: reads the system timer (ReadTimerCount) as fast as it can
// for 36 BIOS ticks, from one tick's start to another's, and writes to
// standard output how many readings it took, how many went back, the
// largest step between two readings and the whole span, in timer counts:
// "reads 0005F5E1 back 0000 maxstep 00000012 span 00240003". The span of
// 36 ticks is 36 x 65536 = 2,359,296 counts when the readings keep pace
// with the BIOS's own count.
#include "dos_io.h"
#include "platform/bios_data_area.h"

namespace {

const uint16_t kTicksToWatch = 36;

uint16_t BiosTick() { return ReadFarWord(kBiosDataSegment, kBdaTimerTicks); }

// The first reading after the BIOS tick count has moved on from `tick`.
uint32_t ReadingAtNextTick(uint16_t tick) {
    while (BiosTick() == tick) {
    }
    return ReadTimerCount();
}

char* AppendLabel(char* out, const char* label) {
    while (*label) *out++ = *label++;
    return out;
}

char* AppendHex32(char* out, uint32_t value) {
    out = AppendHex(out, static_cast<uint16_t>(value >> 16), 4);
    return AppendHex(out, static_cast<uint16_t>(value), 4);
}

}  // namespace

extern "C" uint8_t program_main() {
    uint16_t firstTick = BiosTick();
    uint32_t first = ReadingAtNextTick(firstTick);
    uint16_t lastTick = static_cast<uint16_t>(firstTick + kTicksToWatch);
    uint32_t reads = 0;
    uint16_t back = 0;
    uint32_t maxStep = 0;
    uint32_t previous = first;
    while (BiosTick() != static_cast<uint16_t>(lastTick + 1)) {
        uint32_t now = ReadTimerCount();
        uint32_t step = now - previous;
        if (static_cast<int32_t>(step) < 0) {
            ++back;
        } else if (step > maxStep) {
            maxStep = step;
        }
        previous = now;
        ++reads;
    }
    uint32_t span = previous - first;

    char line[80];
    char* end = AppendHex32(AppendLabel(line, "reads "), reads);
    end = AppendHex(AppendLabel(end, " back "), back, 4);
    end = AppendHex32(AppendLabel(end, " maxstep "), maxStep);
    end = AppendHex32(AppendLabel(end, " span "), span);
    AppendLabel(end, "\r\n")[0] = 0;
    WriteStandardOutput(line);
    return 0;
}
