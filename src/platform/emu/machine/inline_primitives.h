// The frame-buffer stores on the emulated PC: each byte goes into the
// machine's memory at A0000h, machine time moves on by the cost of one
// video-memory write, and the beam catches up when an event is due.
#pragma once

#include <stdint.h>

#include "platform/emu/machine/inside.h"

namespace emu {

// What the stores need of the machine that runs the program; set up by
// RunProgram.
struct FrameBufferPath {
    uint8_t* window = nullptr;  // 64 KiB at A0000h
    uint64_t* now = nullptr;    // machine time, ns
    const uint64_t* nextEvent = nullptr;
    uint64_t* videoWrites = nullptr;  // counts every change of video memory
    uint32_t writeNs = 0;
};

extern FrameBufferPath frameBufferPath;

void RunDueEvents();

// The run of stores in FillFrameBuffer: whole stretches up to the next
// event at once (frame_buffer_fill.cpp).
void FillFrameBufferRun(uint16_t offset, uint16_t count, uint8_t colour);

}  // namespace emu

inline void WriteFrameBufferByte(uint16_t offset, uint8_t colour) {
    emu::FrameBufferPath& path = emu::frameBufferPath;
    // The counters move before the byte is stored: a byte store may alias
    // anything, so whatever is read after it is read from memory again.
    const uint64_t now = *path.now + path.writeNs;
    const bool eventDue = now >= *path.nextEvent;
    *path.now = now;
    ++*path.videoWrites;
    path.window[offset] = colour;
    if (eventDue) emu::RunDueEvents();
}

inline void FillFrameBuffer(uint16_t offset, uint16_t count, uint8_t colour) {
    emu::FillFrameBufferRun(offset, count, colour);
}
