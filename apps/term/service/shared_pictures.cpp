/*
 * Encodes pictures for one kind of terminal on first request and keeps the bytes, which callers
 * share by pointer. The cache hands out one such store for each kind and drops it once the cache
 * is its last holder.
 */
#include "service/shared_pictures.h"

namespace term {

PicturesOfKind::PicturesOfKind(const RecordedShow& show, PictureKind kind)
    : show(show), kind(kind), sequential(kind.choice, kind.size, kind.graphicsLimit) {
    std::string screen;
    sequential.Begin(screen);
    begin = Wire(screen);
    screen.clear();
    sequential.End(screen);
    end = Wire(screen);
}

// Each new encoding passes through here, which keeps the count in `bytes` right.
SharedBytes PicturesOfKind::Wire(const std::string& terminal) {
    auto wire = std::make_shared<std::string>();
    telnet.Send(terminal, *wire);
    wire->shrink_to_fit();
    bytes += wire->size();
    return wire;
}

// Fills the gap in order, since each picture is painted over the last: with three made, asking for
// index 5 encodes 3, 4 and 5. `index` must be within the opening. A later call may move the
// vector's elements, so copy the pointer to keep it.
const SharedBytes& PicturesOfKind::AfterPrevious(size_t index) {
    while (afterPrevious.size() <= index) {
        std::string screen;
        sequential.ForgetTerminalState();
        sequential.Paint(*show.Opening()[afterPrevious.size()].frame, screen);
        afterPrevious.push_back(Wire(screen));
    }
    return afterPrevious[index];
}

// The key is the frame's bare address and nothing here holds the frame, so it must outlive this
// object.
const SharedBytes& PicturesOfKind::Whole(const std::shared_ptr<const emu::Frame>& frame) {
    SharedBytes& bytesOfFrame = whole[frame.get()];
    if (!bytesOfFrame) {
        ScreenPainter fresh(kind.choice, kind.size, kind.graphicsLimit);
        std::string screen;
        fresh.Paint(*frame, screen);
        bytesOfFrame = Wire(screen);
    }
    return bytesOfFrame;
}

std::shared_ptr<PicturesOfKind> PictureCache::For(const PictureKind& kind) {
    std::shared_ptr<PicturesOfKind>& found = kinds[kind];
    if (!found) found = std::make_shared<PicturesOfKind>(show, kind);
    return found;
}

void PictureCache::Trim() {
    for (auto it = kinds.begin(); it != kinds.end();) {
        // A count of one is the map's own pointer.
        if (it->second.use_count() == 1) it = kinds.erase(it);
        else ++it;
    }
}

size_t PictureCache::Bytes() const {
    size_t total = 0;
    for (const auto& [kind, pictures] : kinds) total += pictures->Bytes();
    return total;
}

}  // namespace term
