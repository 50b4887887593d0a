// The show as an animated GIF, timed as gif_timing.h describes.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "frame_recorder.h"
#include "gif_encoder.h"
#include "output_file.h"

namespace record {

class GifWriter : public FrameRecorder {
public:
    GifWriter(std::unique_ptr<ByteSink> sink, int scaleAcross, int scaleDown);

    bool Take(const emu::Frame& frame) override;
    void Finish(uint64_t endNs) override;
    void Commit() override;

private:
    struct Slot {
        uint64_t number;
        emu::Frame frame;
    };
    // Slot `number` shows `frame` for `delayCs`.
    void Show(const emu::Frame& frame, uint32_t delayCs);
    void Encode(const emu::Frame& frame, uint32_t delayCs);

    std::unique_ptr<ByteSink> sink;
    int scaleAcross;
    int scaleDown;
    std::unique_ptr<GifEncoder> encoder;
    std::optional<emu::Frame> latest;   // the last frame taken
    uint64_t nextSlot = 0;              // the first slot not yet given a frame
    // Slots given a frame that might yet turn out to be the last one.
    std::deque<Slot> undecided;
    std::optional<emu::Frame> pending;  // the GIF frame being lengthened by equal slots
    uint32_t pendingDelayCs = 0;
};

}  // namespace record
