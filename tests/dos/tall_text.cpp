// TALLTEXT.COM: switches the display to 80x50 text, the way a user does
// with MODE CON LINES=50: mode 3, then the ROM 8x8 font, which a VGA BIOS
// lays out as 50 rows.
#include "platform/pc.h"

namespace {
const uint8_t kVideoBios = 0x10;
}

extern "C" uint8_t program_main() {
    Registers regs = {};
    regs.ax = 0x0003;
    CallInterrupt(kVideoBios, regs);
    regs = Registers();
    regs.ax = 0x1112;  // load the ROM 8x8 font into block 0 (BL)
    CallInterrupt(kVideoBios, regs);
    return 0;
}
