// The show as indexed PNG frames, one for each 70.086 Hz frame of the VGA
// (or only for those that changed), and a CSV of when each was on screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame_recorder.h"
#include "indexed_png.h"
#include "output/staging_directory.h"
#include "pictures/frame_picture.h"
#include "png/png_frame_names.h"

namespace record {

class PngFramesWriter : public FrameRecorder {
public:
    // `names` from FrameNamesFor; their directory is made when missing.
    PngFramesWriter(FrameNames names, int scaleAcross, int scaleDown, bool changedOnly);

    bool Take(const emu::Frame& frame) override;
    void Finish(uint64_t endNs) override;
    void Commit() override;

private:
    void EndRow(uint64_t untilNs);
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);

    FrameNames names;
    StagingDirectory staging;
    int scaleAcross;
    int scaleDown;
    bool changedOnly;
    uint64_t framesTaken = 0;           // the show's pictures so far
    std::optional<emu::Frame> written;  // the last frame written, for --changed-only
    // The last picture and its PNG: a held picture is compressed once, and
    // not even made again while the frames repeat the one before.
    FramePalette previousPalette;  // of the frame before
    bool previousEncoded = false;  // encodedPicture is the frame before's
    host::IndexedImage encodedPicture;
    std::vector<uint8_t> encodedPng;
    std::string csv;
    std::string openRow;  // the last frame's row, waiting for its duration
    uint64_t openRowStartNs = 0;
};

}  // namespace record
