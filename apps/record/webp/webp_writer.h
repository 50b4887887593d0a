// The show as an animated WebP that loops forever, through libwebp's
// animation encoder.
//
// WebP durations are whole milliseconds. Each picture starts at its VGA
// frame's machine time rounded to the millisecond, and lasts until the
// next one does: the durations (14 or 15 ms a VGA frame) carry the
// rounding on, never drift, and add up to the show's length rounded to
// the millisecond. Frames that repeat the one before are merged; the
// first picture is held from power-on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frame_recorder.h"
#include "output/output_file.h"

struct WebPAnimEncoder;

namespace record {

class WebPWriter : public FrameRecorder {
public:
    // `quality`: lossy at this quality (0-100); lossless without.
    WebPWriter(std::unique_ptr<ByteSink> sink, int scaleAcross, int scaleDown, std::optional<int> quality);
    ~WebPWriter() override;
    WebPWriter(const WebPWriter&) = delete;
    WebPWriter& operator=(const WebPWriter&) = delete;

    bool Take(const emu::Frame& frame) override;
    void Finish(uint64_t endNs) override;
    void Commit() override;

private:
    void Encode(const emu::Frame& frame, uint64_t startMs);

    std::unique_ptr<ByteSink> sink;
    int scaleAcross;
    int scaleDown;
    std::optional<int> quality;
    WebPAnimEncoder* encoder = nullptr;
    std::optional<emu::Frame> pending;  // the picture waiting for the next change
    uint64_t pendingMs = 0;
    std::vector<uint8_t> scaled;
};

}  // namespace record
