// The hand-over of frames from the thread that runs the emulated PC to the
// thread that shows them: one slot, holding the newest picture not yet
// taken. When the shower cannot keep up, a newer frame replaces the
// waiting one, so a slow window or caller sees fewer frames, never a late
// show, and the memory it costs stays one picture besides its own.
//
// What the slot holds, and how a frame goes in and the picture out, is the
// program's `Handling`:
//
//   struct Handling {
//       using Picture = ...;
//       // Brings the slot's picture up to `frame`, the newest.
//       static void Follow(Picture& held, const emu::Frame& frame);
//       // Brings the taker's picture up to the slot's.
//       static void HandOver(Picture& held, Picture& taker);
//   };
//
// WholeFrames (below) holds the frame itself; the window holds its packed
// picture, which follows the frames by their changed rows.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/emu/frame.h"

namespace host {

template <typename Handling>
class NewestSlot {
public:
    using Picture = typename Handling::Picture;

    // Brings the slot up to `frame`; true when it replaced one not taken.
    bool Put(const emu::Frame& frame) {
        std::lock_guard lock(mutex);
        const bool replaced = full;
        Handling::Follow(held, frame);
        full = true;
        if (replaced) ++dropped;
        return replaced;
    }
    // Brings `taker` up to the waiting picture; false when none is waiting.
    bool Take(Picture& taker) {
        std::lock_guard lock(mutex);
        if (!full) return false;
        Handling::HandOver(held, taker);
        full = false;
        return true;
    }
    bool Full() const {
        std::lock_guard lock(mutex);
        return full;
    }
    // Frames that replaced one not taken.
    uint64_t Dropped() const {
        std::lock_guard lock(mutex);
        return dropped;
    }

private:
    mutable std::mutex mutex;
    Picture held;
    bool full = false;
    uint64_t dropped = 0;
};

// Whole frames, every field: copied in by value, into the buffers of the
// frame the taker gave back (no allocation once the sizes are known), and
// swapped out. A frame's row marks are its own, against the frame before
// it on the machine, not against the frame taken before.
struct WholeFrames {
    using Picture = emu::Frame;
    static void Follow(emu::Frame& held, const emu::Frame& frame) { held = frame; }
    static void HandOver(emu::Frame& held, emu::Frame& taker) { std::swap(held, taker); }
};

using FrameSlot = NewestSlot<WholeFrames>;

}  // namespace host
