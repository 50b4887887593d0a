// BRKSOON.COM: Ctrl-Break pressed during the next program, without a
// keyboard. It stays resident with a hook on interrupt 1Ch, which the BIOS
// calls at every timer tick (18.2 a second), and about a second on raises
// interrupt 1Bh once, as the keyboard BIOS does when Ctrl-Break is
// pressed: the show started next has hooked 1Bh by then, and notes the
// break. Every tick goes on to the hook that was there before.
#include "platform/pc.h"

namespace {
const uint8_t kDos = 0x21;
const uint8_t kTimerTickHook = 0x1C;
}  // namespace

extern "C" {
void BreakSoonTick();
extern uint16_t previousTickOffset, previousTickSegment;
extern uint8_t __program_paragraphs[];
}

asm(R"(
    .pushsection .text.BreakSoonTick, "ax"
    .code16
    .globl BreakSoonTick, previousTickOffset, previousTickSegment
BreakSoonTick:
    cmpw    $0, %cs:.Lticks_left
    je      .Lchain
    decw    %cs:.Lticks_left
    jnz     .Lchain
    int     $0x1B
.Lchain:
    ljmp    *%cs:previousTickOffset
previousTickOffset:
    .word   0
previousTickSegment:
    .word   0
.Lticks_left:
    .word   18
    .code16gcc
    .popsection
)");

extern "C" uint8_t program_main() {
    Registers regs = {};
    regs.ax = 0x3500 | kTimerTickHook;  // get vector: ES:BX
    CallInterrupt(kDos, regs);
    previousTickOffset = regs.bx;
    previousTickSegment = regs.es;

    uint16_t segment;
    __asm__("mov %%cs, %0" : "=r"(segment));
    regs = {};
    regs.ax = 0x2500 | kTimerTickHook;  // set vector: DS:DX
    regs.ds = segment;
    regs.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&BreakSoonTick));
    CallInterrupt(kDos, regs);

    regs = {};
    regs.ax = 0x3100;  // stay resident with code 0, DX paragraphs from the PSP on
    regs.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(__program_paragraphs));
    CallInterrupt(kDos, regs);
    return 1;
}
