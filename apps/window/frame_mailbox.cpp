#include "frame_mailbox.h"

#include <utility>

namespace window {

bool FrameMailbox::Post(const PackedPicture& picture) {
    std::lock_guard lock(mutex);
    bool wasEmpty = !full;
    if (wasEmpty) {
        slot = picture;  // into the slot's own buffers, which keep their capacity
    } else {
        slot.TakeChanges(picture);
    }
    full = true;
    return wasEmpty;
}

bool FrameMailbox::Take(PackedPicture& picture) {
    std::lock_guard lock(mutex);
    if (!full) return false;
    std::swap(picture, slot);
    full = false;
    return true;
}

}  // namespace window
