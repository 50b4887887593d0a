// REPORT.COM: writes one line about the machine's state to standard
// output: the BIOS video mode, the text rows and the interrupt 1Bh vector,
// as "mode 03 rows 25 int1B F000:FF53". The test batch files run it before
// and after the show.
#include "dos_io.h"
#include "platform/bios_data_area.h"

namespace {
const uint8_t kVideoBios = 0x10;
const uint8_t kDos = 0x21;
const uint8_t kCtrlBreakVector = 0x1B;
}  // namespace

extern "C" uint8_t program_main() {
    Registers regs = {};
    regs.ax = 0x0F00;  // current video mode in AL
    CallInterrupt(kVideoBios, regs);
    uint8_t mode = static_cast<uint8_t>(regs.ax);
    uint8_t rows = static_cast<uint8_t>(ReadFarByte(kBiosDataSegment, kBdaRowsMinusOne) + 1);

    regs = Registers();
    regs.ax = 0x3500 | kCtrlBreakVector;  // vector into ES:BX
    CallInterrupt(kDos, regs);

    char line[48] = "mode ";
    char* end = AppendHex(line + 5, mode, 2);
    const char kRows[] = " rows ";
    for (const char* c = kRows; *c; ++c) *end++ = *c;
    // Rows in decimal: at most 50 on a VGA, two digits.
    *end++ = static_cast<char>('0' + rows / 10);
    *end++ = static_cast<char>('0' + rows % 10);
    const char kVector[] = " int1B ";
    for (const char* c = kVector; *c; ++c) *end++ = *c;
    end = AppendHex(end, regs.es, 4);
    *end++ = ':';
    end = AppendHex(end, regs.bx, 4);
    *end++ = '\r';
    *end++ = '\n';
    *end = 0;
    WriteStandardOutput(line);
    return 0;
}
