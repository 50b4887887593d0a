// The hand-over of pictures from the thread that runs the emulated PC to
// the thread that shows them: the newest-frame slot (frame_slot.h) holding
// a packed picture. A picture the shower has not taken yet is brought up
// to the newer frame (its changed rows carried over), so a slow display
// drops frames instead of falling behind. Only changed rows are copied, on
// the way in and on the way out, and a frame of one colour not at all.
#pragma once

#include "frame_slot.h"
#include "picture/packed_picture.h"

namespace window {

struct PackedPictures {
    using Picture = PackedPicture;
    static void Follow(PackedPicture& held, const emu::Frame& frame) { held.Follow(frame); }
    // The taker's picture gets the rows changed since it last took one,
    // marked; the slot's marks start again.
    static void HandOver(PackedPicture& held, PackedPicture& taker) {
        taker.Follow(held);
        held.ClearChanges();
    }
};

using FrameMailbox = host::NewestSlot<PackedPictures>;

}  // namespace window
