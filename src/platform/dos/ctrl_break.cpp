// The program's interrupt 1Bh handler. The keyboard BIOS calls it from its
// IRQ 1 handler when Ctrl-Break is pressed, with any DS, so the flag is
// reached through CS (in a .COM, CS is the program's data segment too). It
// sets the flag and returns; CheckBreak does the rest at a safe moment.
#include "platform/pc.h"

volatile uint8_t ctrlBreakFlag PROGRAM_STATE;

extern "C" void CtrlBreakHandler();

asm(R"(
    .pushsection .text.CtrlBreakHandler, "ax"
    .code16
    .globl CtrlBreakHandler
CtrlBreakHandler:
    movb    $1, %cs:ctrlBreakFlag
    iret
    .code16gcc
    .popsection
)");

FarAddress CtrlBreakHandlerAddress() {
    uint16_t codeSegment;
    __asm__("mov %%cs, %0" : "=r"(codeSegment));
    FarAddress handler = {codeSegment, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&CtrlBreakHandler))};
    return handler;
}
