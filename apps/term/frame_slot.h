// The hand-over of frames from the show's thread to the thread that
// writes to the terminal: one slot, holding the newest frame not yet
// taken. When the line cannot keep up, a newer frame replaces the waiting
// one, so a slow caller sees fewer frames, never a late show, and the
// memory a caller costs stays one frame.
#pragma once

#include "platform/emu/frame.h"

namespace term {

class FrameSlot {
public:
    // Copies `frame` into the slot; true when it replaced one not taken.
    bool Put(const emu::Frame& frame);
    // Swaps the waiting frame into `frame`; false when none is waiting.
    bool Take(emu::Frame& frame);
    bool Full() const { return full; }
    // Frames put, and frames replaced before they were taken.
    uint64_t Puts() const { return puts; }
    uint64_t Dropped() const { return dropped; }

private:
    emu::Frame slot;
    bool full = false;
    uint64_t puts = 0;
    uint64_t dropped = 0;
};

}  // namespace term
