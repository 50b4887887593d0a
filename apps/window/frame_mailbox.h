// The hand-over of pictures from the thread that runs the emulated PC to
// the thread that shows them: one slot holding the newest. A picture the
// shower has not taken yet is replaced by a newer one (its changed rows
// carried over), so a slow display drops frames instead of falling behind.
#pragma once

#include <mutex>

#include "packed_picture.h"

namespace window {

class FrameMailbox {
public:
    // Puts a copy of `picture` in the slot. True when the slot was empty,
    // that is when the shower has to be told; false when it has yet to
    // take the picture this one replaces.
    bool Post(const PackedPicture& picture);

    // Swaps the newest picture into `picture`; false when none came since
    // the last take. Its changed rows are those since the picture taken
    // before.
    bool Take(PackedPicture& picture);

private:
    std::mutex mutex;
    PackedPicture slot;
    bool full = false;
};

}  // namespace window
