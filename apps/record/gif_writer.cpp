#include "gif_writer.h"

#include <stdexcept>

#include "frame_picture.h"
#include "gif_timing.h"

namespace record {

GifWriter::GifWriter(std::unique_ptr<ByteSink> out, int across, int down)
    : sink(std::move(out)), scaleAcross(across), scaleDown(down) {}

bool GifWriter::Take(const emu::Frame& frame) {
    if (!IsShowPicture(frame)) return true;
    // Slots that end before the first picture show the first picture.
    if (!latest) latest = frame;
    // Every slot that ends by this frame's start shows the frame before it.
    while (SlotEndNs(nextSlot) <= frame.startNs) undecided.push_back({nextSlot++, *latest});
    // The show goes on past this frame's start, so the slots that cannot
    // be the last are settled: 2 cs each.
    while (!undecided.empty() && CertainlyNotLastSlot(undecided.front().number, frame.startNs)) {
        Show(undecided.front().frame, kSlotCs);
        undecided.pop_front();
    }
    *latest = frame;
    return true;
}

void GifWriter::Finish(uint64_t endNs) {
    if (!latest) throw std::runtime_error(sink->Name() + ": the show drew no picture to record");
    const uint64_t lastSlot = SlotCount(endNs) - 1;
    for (const Slot& slot : undecided) {
        if (slot.number < lastSlot) Show(slot.frame, kSlotCs);
    }
    undecided.clear();
    for (uint64_t slot = nextSlot; slot < lastSlot; ++slot) Show(*latest, kSlotCs);
    Show(*latest, SlotDelayCs(lastSlot, endNs));
    Encode(*pending, pendingDelayCs);
    pending.reset();
    encoder->Close();
}

void GifWriter::Show(const emu::Frame& frame, uint32_t delayCs) {
    if (pending && SameColours(*pending, frame) && pendingDelayCs + delayCs <= kLongestGifDelayCs) {
        pendingDelayCs += delayCs;
        return;
    }
    if (pending) Encode(*pending, pendingDelayCs);
    pending = frame;
    pendingDelayCs = delayCs;
}

void GifWriter::Encode(const emu::Frame& frame, uint32_t delayCs) {
    host::IndexedImage picture = Scaled(PictureOf(frame), scaleAcross, scaleDown);
    if (!encoder) encoder = std::make_unique<GifEncoder>(*sink, picture.width, picture.height);
    encoder->AddFrame(picture, delayCs);
}

void GifWriter::Commit() { sink->Commit(); }

}  // namespace record
