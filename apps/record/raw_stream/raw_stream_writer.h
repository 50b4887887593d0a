// The show as raw RGB24 video: every 70.086 Hz frame of the VGA, rows top
// to bottom, 3 bytes a pixel, no header, for a video encoder to read at
// exactly 25175000/359200 frames a second.
#pragma once

#include <memory>
#include <vector>

#include "frame_recorder.h"
#include "output/output_file.h"

namespace record {

class RawStreamWriter : public FrameRecorder {
public:
    RawStreamWriter(std::unique_ptr<ByteSink> sink, int scaleAcross, int scaleDown);

    bool Take(const emu::Frame& frame) override;
    void Finish(uint64_t endNs) override;
    void Commit() override;

private:
    std::unique_ptr<ByteSink> sink;
    int scaleAcross;
    int scaleDown;
    uint64_t frames = 0;
    std::vector<uint8_t> buffer;
};

}  // namespace record
