#include "frame_mailbox.h"

namespace window {

bool FrameMailbox::Post(const emu::Frame& frame) {
    std::lock_guard lock(mutex);
    bool wasEmpty = !full;
    slot.Follow(frame);
    full = true;
    return wasEmpty;
}

bool FrameMailbox::Take(PackedPicture& picture) {
    std::lock_guard lock(mutex);
    if (!full) return false;
    picture.Follow(slot);
    slot.ClearChanges();
    full = false;
    return true;
}

}  // namespace window
