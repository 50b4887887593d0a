// The show as an animated GIF, timed as gif_timing.h describes.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "frame_recorder.h"
#include "gif/gif_encoder.h"
#include "output/output_file.h"
#include "pictures/frame_picture.h"

namespace record {

class GifWriter : public FrameRecorder {
public:
    GifWriter(std::unique_ptr<ByteSink> sink, int scaleAcross, int scaleDown);

    bool Take(const emu::Frame& frame) override;
    void Finish(uint64_t endNs) override;
    void Commit() override;

private:
    // What a frame shows, made once for each new picture and shared by
    // every slot that shows it: the show holds its pictures for seconds.
    struct Shown {
        host::IndexedImage picture;  // PictureOf the frame
        bool oneColour = false;      // as Frame::oneColour, `colour` alone
        uint32_t colour = 0;
        std::vector<uint32_t> pixels;  // the frame's, unless of one colour
    };
    using ShownPtr = std::shared_ptr<const Shown>;
    struct Slot {
        uint64_t number;
        ShownPtr shown;
    };
    static ShownPtr ShownOf(const emu::Frame& frame);
    static bool SameColours(const Shown& a, const Shown& b);
    // Slot `number` shows `shown` for `delayCs`.
    void Show(const ShownPtr& shown, uint32_t delayCs);
    void Encode(const Shown& shown, uint32_t delayCs);

    std::unique_ptr<ByteSink> sink;
    int scaleAcross;
    int scaleDown;
    std::unique_ptr<GifEncoder> encoder;
    ShownPtr latest;  // the last frame taken
    FramePalette latestPalette;
    uint64_t nextSlot = 0;  // the first slot not yet given a frame
    // Slots given a frame that might yet turn out to be the last one.
    std::deque<Slot> undecided;
    ShownPtr pending;  // the GIF frame being lengthened by equal slots
    uint32_t pendingDelayCs = 0;
};

}  // namespace record
