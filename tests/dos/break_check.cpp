// BREAKCHK.COM: the Ctrl-Break path on a real PC, without a keyboard. It
// starts the services as the show does (which hooks interrupt 1Bh),
// raises interrupt 1Bh as the keyboard BIOS does when Ctrl-Break is
// pressed, and runs the break check: the handler's flag makes it write
// "^C" and end the program with 255, the vector put back. Ending with 0
// means the handler did not set the flag.
#include "platform/pc.h"
#include "platform/services.h"

namespace {
const uint8_t kCtrlBreakVector = 0x1B;
}

extern "C" uint8_t program_main() {
    StartServices();
    Registers regs = {};
    CallInterrupt(kCtrlBreakVector, regs);
    CheckBreak();
    ExitProgram(0);
}
