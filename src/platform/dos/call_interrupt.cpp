// CallInterrupt on a real PC: an `int` instruction whose number is written
// into the instruction itself, so that one routine serves every interrupt.
// A near jump after the write flushes the prefetch queue of a 386 or 486,
// which would otherwise still hold the old number.
//
// Called with the DOS build's register convention (-mregparm=3): AL holds
// the interrupt number, DX the offset of the Registers block. The 16-bit
// BIOS and DOS code behind an interrupt keeps only the low halves of the
// registers it uses, so the compiler's 32-bit registers are saved around
// it; DS and ES, which the call may load, are set back to the program's
// segment (SS) for the compiler's code, which takes DS = ES = SS.
#include "platform/pc.h"

static_assert(sizeof(Registers) == 16, "the assembly below addresses the fields at 0 to 14");

asm(R"(
    .pushsection .text._Z13CallInterrupthR9Registers, "ax"
    .code16
    .globl _Z13CallInterrupthR9Registers
_Z13CallInterrupthR9Registers:
    pushal
    mov     %al, .Linterrupt_number
    jmp     .Lnumber_written
.Lnumber_written:
    push    %dx                     # the Registers block, for afterwards
    mov     %dx, %si
    mov     0(%si), %ax
    mov     2(%si), %bx
    mov     4(%si), %cx
    mov     6(%si), %dx
    mov     8(%si), %bp
    mov     12(%si), %es
    mov     10(%si), %ds
    .byte   0xCD                    # int imm8
.Linterrupt_number:
    .byte   0
    cld                             # the compiler's string instructions count up
    pushf
    push    %es
    push    %ds
    push    %bp
    mov     %sp, %bp
    mov     8(%bp), %bp             # the Registers block (SS is ours)
    mov     %ax, 0(%bp)
    mov     %bx, 2(%bp)
    mov     %cx, 4(%bp)
    mov     %dx, 6(%bp)
    popw    8(%bp)                  # bp
    popw    10(%bp)                 # ds
    popw    12(%bp)                 # es
    popw    14(%bp)                 # flags
    pop     %ax
    push    %ss
    pop     %ds
    push    %ss
    pop     %es
    popal
    retl
    .code16gcc
    .popsection
)");
