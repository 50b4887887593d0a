// The frame-buffer store on the emulated PC: the byte goes into the
// machine's memory at A0000h, machine time moves on by the cost of one
// video-memory write, and the beam catches up when an event is due.
#pragma once

#include <stdint.h>

namespace emu {

// What the store needs of the machine that runs the program; set up by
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

}  // namespace emu

inline void WriteFrameBufferByte(uint16_t offset, uint8_t colour) {
    emu::FrameBufferPath& path = emu::frameBufferPath;
    path.window[offset] = colour;
    ++*path.videoWrites;
    *path.now += path.writeNs;
    if (*path.now >= *path.nextEvent) emu::RunDueEvents();
}
