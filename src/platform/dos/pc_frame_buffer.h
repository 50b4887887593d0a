// The frame-buffer store on a real PC: one instruction through GS, which
// the start-up code loads with A000h once. The other primitives that are
// single instructions are inline too, so that a port access or a far
// access costs the instruction and nothing more.
#pragma once

#include <stdint.h>

inline void WriteFrameBufferByte(uint16_t offset, uint8_t colour) {
    __asm__ volatile("movb %b1, %%gs:(%k0)" : : "r"(static_cast<uint32_t>(offset)), "q"(colour));
}

#include "inline_primitives.h"
