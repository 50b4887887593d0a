// STUFFKEY.COM: stores an Enter keystroke in the keyboard BIOS's buffer, as
// if it had been typed, so that a program started next finds a key waiting
// and a show that waits for one ends by itself. Ends with 0 when the BIOS
// took the keystroke, 1 when its buffer was full.
#include "platform/pc.h"

namespace {
const uint8_t kKeyboardBios = 0x16;
const uint16_t kEnterKeystroke = 0x1C0D;  // scan code 1Ch, ASCII CR
}  // namespace

extern "C" uint8_t program_main() {
    Registers regs = {};
    regs.ax = 0x0500;  // store keystroke CX
    regs.cx = kEnterKeystroke;
    CallInterrupt(kKeyboardBios, regs);
    return static_cast<uint8_t>(regs.ax) == 0 ? 0 : 1;
}
