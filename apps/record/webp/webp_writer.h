// The show as an animated WebP that loops forever, each picture encoded
// by libwebp and put together by its muxer.
//
// WebP durations are whole milliseconds. Each picture starts at its VGA
// frame's machine time rounded to the millisecond, and lasts until the
// next one does: the durations (14 or 15 ms a VGA frame) carry the
// rounding on, never drift, and add up to the show's length rounded to
// the millisecond. Frames that repeat the one before are merged; the
// first picture is held from power-on.
//
// Every frame is opaque, so the file says it has no alpha: a frame is
// the rectangle of pixels that changed, drawn over the canvas as it is.
// libwebp's own animation encoder makes unchanged pixels inside that
// rectangle transparent, and so marks the whole animation as having
// alpha, with no setting to keep it from that.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frame_recorder.h"
#include "output/output_file.h"

struct WebPMux;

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
    // Adds `frame` as the picture shown from `startMs` to `endMs`.
    void Encode(const emu::Frame& frame, uint64_t startMs, uint64_t endMs);
    [[noreturn]] void Fail(const char* what);

    std::unique_ptr<ByteSink> sink;
    int scaleAcross;
    int scaleDown;
    int width;
    int height;
    std::optional<int> quality;
    WebPMux* mux = nullptr;
    std::optional<emu::Frame> pending;  // the picture waiting for the next change
    uint64_t pendingMs = 0;
    std::vector<uint8_t> scaled;
    std::vector<uint8_t> canvas;  // the picture shown so far, scaled; empty before the first
};

}  // namespace record
