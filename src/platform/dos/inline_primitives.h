// The PC primitives that are single instructions on a real PC, inline, so
// that a port access or a far access costs the instruction and nothing
// more: pc.h declares them and pulls this in on DOS. The frame-buffer
// store goes through GS, which the start-up code loads with A000h once;
// far accesses load FS, which nothing else uses, so that DS and ES stay
// the program's segment for the compiler's code.
#pragma once

#include <stdint.h>

inline void WriteFrameBufferByte(uint16_t offset, uint8_t colour) {
    __asm__ volatile("movb %b1, %%gs:(%k0)" : : "r"(static_cast<uint32_t>(offset)), "q"(colour));
}

// rep stosb stores AL at ES:DI, CX times (16-bit DI and CX in this
// code). ES is the program's segment everywhere else, so it holds GS's
// A000h for the run only. DI is saved here, 16 bits of it being all the
// instruction moves, which is shorter than the compiler saving EDI; the
// operands come in A to D ("Q") or as constants, never in DI.
inline void FillFrameBuffer(uint16_t offset, uint16_t count, uint8_t colour) {
    __asm__ volatile(
        "pushw %%di\n\tmovw %w0, %%di\n\tmovw %w1, %%cx\n\t"
        "pushw %%es\n\tpushw %%gs\n\tpopw %%es\n\trep stosb\n\tpopw %%es\n\tpopw %%di"
        :
        : "Qi"(offset), "Qi"(count), "a"(colour)
        : "cx", "memory");
}

inline uint8_t ReadPort(uint16_t port) {
    uint8_t value;
    __asm__ volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

inline void WritePort(uint16_t port, uint8_t value) {
    __asm__ volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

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
