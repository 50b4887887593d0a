#include "gif/gif_writer.h"

#include <stdexcept>

#include "gif/gif_timing.h"

namespace record {

GifWriter::GifWriter(std::unique_ptr<ByteSink> out, int across, int down)
    : sink(std::move(out)), scaleAcross(across), scaleDown(down) {}

GifWriter::ShownPtr GifWriter::ShownOf(const emu::Frame& frame) {
    auto shown = std::make_shared<Shown>();
    shown->picture = PictureOf(frame);
    shown->oneColour = frame.oneColour;
    shown->colour = frame.colour;
    if (!frame.oneColour) shown->pixels = frame.pixels;
    return shown;
}

// As record::SameColours of the two frames (both are the show's 320x200).
bool GifWriter::SameColours(const Shown& a, const Shown& b) {
    if (&a == &b) return true;
    if (a.oneColour || b.oneColour) return a.oneColour == b.oneColour && a.colour == b.colour;
    return a.pixels == b.pixels;
}

bool GifWriter::Take(const emu::Frame& frame) {
    if (!IsShowPicture(frame)) return true;
    ShownPtr now = latest && RepeatsPicture(frame, latestPalette) ? latest : ShownOf(frame);
    // Slots that end before the first picture show the first picture.
    if (!latest) latest = now;
    // Every slot that ends by this frame's start shows the frame before it.
    while (SlotEndNs(nextSlot) <= frame.startNs) undecided.push_back({nextSlot++, latest});
    // The show goes on past this frame's start, so the slots that cannot
    // be the last are settled: 2 cs each.
    while (!undecided.empty() && CertainlyNotLastSlot(undecided.front().number, frame.startNs)) {
        Show(undecided.front().shown, kSlotCs);
        undecided.pop_front();
    }
    latest = std::move(now);
    latestPalette = PaletteOf(frame);
    return true;
}

void GifWriter::Finish(uint64_t endNs) {
    if (!latest) throw std::runtime_error(sink->Name() + ": the show drew no picture to record");
    const uint64_t lastSlot = SlotCount(endNs) - 1;
    for (const Slot& slot : undecided) {
        if (slot.number < lastSlot) Show(slot.shown, kSlotCs);
    }
    undecided.clear();
    for (uint64_t slot = nextSlot; slot < lastSlot; ++slot) Show(latest, kSlotCs);
    Show(latest, SlotDelayCs(lastSlot, endNs));
    Encode(*pending, pendingDelayCs);
    pending.reset();
    encoder->Close();
}

void GifWriter::Show(const ShownPtr& shown, uint32_t delayCs) {
    if (pending && SameColours(*pending, *shown) && pendingDelayCs + delayCs <= kLongestGifDelayCs) {
        pendingDelayCs += delayCs;
        return;
    }
    if (pending) Encode(*pending, pendingDelayCs);
    pending = shown;
    pendingDelayCs = delayCs;
}

void GifWriter::Encode(const Shown& shown, uint32_t delayCs) {
    host::IndexedImage picture = Scaled(shown.picture, scaleAcross, scaleDown);
    if (!encoder) encoder = std::make_unique<GifEncoder>(*sink, picture.width, picture.height);
    encoder->AddFrame(picture, delayCs);
}

void GifWriter::Commit() { sink->Commit(); }

}  // namespace record
