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
