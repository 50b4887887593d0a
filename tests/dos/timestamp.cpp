// TIMESTMP.COM: writes the system timer's count (ReadTimerCount, 1,193,182
// a second) to standard output as eight hexadecimal digits. The benchmark
// runs it before and after the show to time it inside DOSBox.
#include "dos_io.h"

extern "C" uint8_t program_main() {
    uint32_t count = ReadTimerCount();
    char line[16];
    char* end = AppendHex(line, static_cast<uint16_t>(count >> 16), 4);
    end = AppendHex(end, static_cast<uint16_t>(count), 4);
    end[0] = '\r';
    end[1] = '\n';
    end[2] = 0;
    WriteStandardOutput(line);
    return 0;
}
