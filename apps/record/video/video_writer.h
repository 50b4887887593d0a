// The show as a video file, timed as video_timing.h describes.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "frame_recorder.h"
#include "output/output_file.h"
#include "video/frame_pacing.h"
#include "video/video_encoder.h"

namespace record {

struct VideoSettings {
    const VideoCoding* coding;
    int crf;
    std::optional<int> fps;  // a steady rate, or the VGA's own
    int scaleAcross;
    int scaleDown;
};

class VideoWriter : public FrameRecorder {
public:
    // Opens the file and the encoder at once, so that a missing encoder
    // fails before the show is played.
    VideoWriter(std::unique_ptr<OutputFile> file, const VideoSettings& settings);

    bool Take(const emu::Frame& frame) override;
    void Finish(uint64_t endNs) override;
    void Commit() override;

private:
    void TakeAtVgaRate(const emu::Frame& frame);
    void TakeAtSteadyRate(const emu::Frame& frame);
    // A frame as held: one copy for each new picture, shared by every tick
    // that shows it.
    using Held = std::shared_ptr<const emu::Frame>;
    // Tick `tick` shows `frame` (steady rate).
    void ShowTick(uint64_t tick, const Held& frame, bool endsTheShow);
    // The picture the next frames show.
    void SetPicture(const emu::Frame& frame);
    // The picture shown from tick `start` for `ticks`, as frame_pacing.h paces it.
    void Hold(uint64_t start, uint64_t ticks, bool endsTheShow);

    std::unique_ptr<OutputFile> file;
    VideoSettings settings;
    FramePacing pacing;
    std::unique_ptr<VideoEncoder> encoder;
    std::vector<uint8_t> scaled;
    // The VGA's rate: the picture waiting for the next change, from its tick.
    std::optional<emu::Frame> pending;
    uint64_t pendingTick = 0;
    // A steady rate, as the GIF's slots: the last frame taken, the first
    // tick not yet given a frame, and ticks given one that may yet turn
    // out to be the last.
    Held latest;
    uint64_t nextTick = 0;
    std::deque<std::pair<uint64_t, Held>> undecided;
    Held lastShown;  // the picture of the last tick encoded
};

}  // namespace record
