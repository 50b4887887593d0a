// The PC primitives that are single instructions on a real PC, inline, so
// that a port access or a far access costs the instruction and nothing
// more: pc.h declares them and pulls this in on DOS. The frame-buffer
// store goes through GS, which the start-up code loads with A000h once;
// far accesses load FS, which nothing else uses, so that DS and ES stay
// the program's segment for the compiler's code.
#pragma once

#include <stdint.h>

// The store's address is a memory operand, which the compiler may build
// from the sum it has in registers, rather than a register it must first
// widen the offset into: an instruction less for each lit pixel of the
// lettering (measured at 3000 cycles in DOSBox: 3 ms of the 0.25 s the
// show's drawing takes), and 4 bytes less. The compiler takes the operand
// for a byte of the program's own segment, which it is not (GS is the
// frame buffer's): it can only make it reload what it holds in memory.
inline void WriteFrameBufferByte(uint16_t offset, uint8_t colour) {
    __asm__ volatile("movb %b1, %%gs:%0"
                     : "=m"(*reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(offset)))
                     : "q"(colour));
}

// The fill stores four bytes at a time, with rep stosd (the operand-size
// prefix makes rep stosw one in 16-bit code): a quarter of the stores of
// rep stosb. DOSBox counts a cycle for each store of a rep stos, whatever
// its width, so at its default of 3000 cycles a millisecond (a 386 of the
// period) a fade level's 64,000 bytes take 5.4 ms instead of 21.6, within
// a frame's 14.3 ms; from about 1,200 cycles on they fit. The double
// words are aligned: any bytes before a multiple of 4 and after the last
// one go one at a time, so that no store straddles the end of the 64 KiB
// window (which a 386 faults on) or a double-word boundary of the bus.
//
// ES:DI is where the string instructions store (16-bit DI and CX in this
// code). ES is the program's segment everywhere else, so it holds GS's
// A000h for the run only. DI is saved here, 16 bits of it being all the
// instructions move, which is shorter than the compiler saving EDI; the
// operands come as constants, never in DI. The colour, in AL, is copied
// into all four bytes of EAX through the stack.
inline void FillFrameBuffer(uint16_t offset, uint16_t count, uint8_t colour) {
    if (__builtin_constant_p(offset) && __builtin_constant_p(count) && offset % 4 == 0 && count % 4 == 0) {
        // A whole number of aligned double words, known here (the screen).
        __asm__ volatile(
            "pushw %%di\n\tmovw %w1, %%di\n\tmovw %w2, %%cx\n\t"
            "pushw %%es\n\tpushw %%gs\n\tpopw %%es\n\t"
            "movb %%al, %%ah\n\tpushw %%ax\n\tpushw %%ax\n\tpopl %%eax\n\t"
            "rep stosl\n\tpopw %%es\n\tpopw %%di"
            : "+a"(colour)
            : "i"(offset), "i"(count / 4)
            : "cx", "memory");
    } else {
        // Bytes up to the first multiple of 4, the double words, the rest.
        // Not in the show, which fills only the whole screen: plain
        // register operands, whatever the compiler saves for them.
        uint16_t to = offset, left = count;
        __asm__ volatile(
            "pushw %%es\n\tpushw %%gs\n\tpopw %%es\n\t"
            "movb %%al, %%ah\n\tpushw %%ax\n\tpushw %%ax\n\tpopl %%eax\n"
            "0:\n\ttestw $3, %%di\n\tjz 1f\n\tjcxz 2f\n\tstosb\n\tdecw %%cx\n\tjmp 0b\n"
            "1:\n\tmovw %%cx, %%dx\n\tshrw $2, %%cx\n\trep stosl\n\t"
            "movw %%dx, %%cx\n\tandw $3, %%cx\n\trep stosb\n"
            "2:\n\tpopw %%es"
            : "+a"(colour), "+D"(to), "+c"(left)
            :
            : "dx", "memory");
    }
}

inline uint8_t ReadPort(uint16_t port) {
    uint8_t value;
    __asm__ volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

inline void WritePort(uint16_t port, uint8_t value) { __asm__ volatile("outb %b0, %w1" : : "a"(value), "Nd"(port)); }

inline uint8_t ReadFarByte(uint16_t segment, uint16_t offset) {
    uint8_t value;
    __asm__ volatile("mov %w1, %%fs\n\tmovb %%fs:(%k2), %0"
                     : "=q"(value)
                     : "r"(segment), "r"(static_cast<uint32_t>(offset)));
    return value;
}

inline uint16_t ReadFarWord(uint16_t segment, uint16_t offset) {
    uint16_t value;
    __asm__ volatile("mov %w1, %%fs\n\tmovw %%fs:(%k2), %0"
                     : "=r"(value)
                     : "r"(segment), "r"(static_cast<uint32_t>(offset)));
    return value;
}

inline void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value) {
    __asm__ volatile("mov %w0, %%fs\n\tmovb %b2, %%fs:(%k1)"
                     :
                     : "r"(segment), "r"(static_cast<uint32_t>(offset)), "q"(value));
}

inline void WriteFarWord(uint16_t segment, uint16_t offset, uint16_t value) {
    __asm__ volatile("mov %w0, %%fs\n\tmovw %w2, %%fs:(%k1)"
                     :
                     : "r"(segment), "r"(static_cast<uint32_t>(offset)), "r"(value));
}

// A real PC has nothing to do between two polls of a busy-wait loop.
inline void IdleWhileWaiting() {}

// The program's interrupt 1Bh handler (ctrl_break.cpp) sets this to 1.
extern volatile uint8_t ctrlBreakFlag;

inline bool TakeCtrlBreak() {
    if (!ctrlBreakFlag) return false;
    ctrlBreakFlag = 0;
    return true;
}
