#include "frame_slot.h"

#include <utility>

namespace term {

bool FrameSlot::Put(const emu::Frame& frame) {
    bool replaced = full;
    // Assigning keeps the slot's buffers: no allocation once warm.
    slot.number = frame.number;
    slot.startNs = frame.startNs;
    slot.mode = frame.mode;
    slot.width = frame.width;
    slot.height = frame.height;
    slot.rgb.assign(frame.rgb.begin(), frame.rgb.end());
    slot.indices.assign(frame.indices.begin(), frame.indices.end());
    slot.dac = frame.dac;
    slot.paletteChangedDuringFrame = frame.paletteChangedDuringFrame;
    slot.changed = frame.changed;
    full = true;
    ++puts;
    if (replaced) ++dropped;
    return replaced;
}

bool FrameSlot::Take(emu::Frame& frame) {
    if (!full) return false;
    std::swap(frame, slot);
    full = false;
    return true;
}

}  // namespace term
