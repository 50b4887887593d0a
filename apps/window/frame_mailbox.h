// The hand-over of pictures from the thread that runs the emulated PC to
// the thread that shows them: one slot holding the newest. A picture the
// shower has not taken yet is brought up to the newer frame (its changed
// rows carried over), so a slow display drops frames instead of falling
// behind. Only changed rows are copied, on the way in and on the way out.
#pragma once

#include <mutex>

#include "packed_picture.h"

namespace window {

class FrameMailbox {
public:
    // Brings the slot up to `frame`, which follows the frame posted before
    // (the first frame, or any of a new size, may be anything). True when
    // the slot was empty, that is when the shower has to be told; false
    // when it has yet to take the picture this one updates.
    bool Post(const emu::Frame& frame);

    // Brings `picture` up to the newest frame, marking what changed since
    // the picture taken before; false when none came since the last take.
    bool Take(PackedPicture& picture);

private:
    std::mutex mutex;
    PackedPicture slot;
    bool full = false;
};

}  // namespace window
