// FillFrameBuffer on the emulated PC. One store at a time would cost a
// load and a store of each counter per byte (a byte store may alias them);
// instead the run goes into memory a stretch at a time: every byte up to
// and including the one whose time reaches the next beam or timer event,
// then the counters move once and the event runs. The beam therefore sees
// at each event exactly the bytes it would have seen byte by byte, at the
// same machine times.
#include <algorithm>
#include <cstring>

#include "platform/pc.h"

namespace emu {

namespace {
constexpr uint32_t kWindowBytes = 0x10000;  // the 16-bit offset wraps inside A000h
}

void FillFrameBufferRun(uint16_t offset, uint16_t count, uint8_t colour) {
    FrameBufferPath& path = frameBufferPath;
    uint32_t at = offset;
    uint32_t left = count;
    while (left > 0) {
        const uint64_t now = *path.now;
        const uint64_t next = *path.nextEvent;
        // The stores until the one after which time has reached the event.
        uint64_t toEvent = 1;
        if (next > now) {
            toEvent = path.writeNs ? (next - now + path.writeNs - 1) / path.writeNs : UINT64_MAX;
        }
        const uint32_t run = uint32_t(std::min<uint64_t>({left, kWindowBytes - at, toEvent}));
        std::memset(path.window + at, colour, run);
        at = (at + run) % kWindowBytes;
        left -= run;
        *path.videoWrites += run;
        *path.now = now + uint64_t{run} * path.writeNs;
        if (*path.now >= *path.nextEvent) RunDueEvents();
    }
}

}  // namespace emu
