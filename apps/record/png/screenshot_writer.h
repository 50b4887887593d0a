// One indexed PNG of the frame on screen at a given machine time: the
// last frame whose scan began at or before it. Any screen the VGA showed
// qualifies, the text screens included.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frame_recorder.h"
#include "output/output_file.h"

namespace record {

class ScreenshotWriter : public FrameRecorder {
public:
    ScreenshotWriter(std::unique_ptr<ByteSink> file, uint64_t atNs, int scaleAcross, int scaleDown);

    bool Take(const emu::Frame& frame) override;
    void Finish(uint64_t endNs) override;
    void Commit() override;

private:
    std::unique_ptr<ByteSink> file;
    uint64_t atNs;
    int scaleAcross;
    int scaleDown;
    std::optional<emu::Frame> onScreen;
    bool passed = false;  // a frame after atNs has begun
};

}  // namespace record
