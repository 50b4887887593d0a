#include "video/video_format.h"

#include <stdexcept>

namespace record {

namespace {

// The show is flat colours in large blocks, and most frames repeat the
// last (they are merged before they get here), so every encoder gets its
// better tools cheaply. The key frames every 2 s and the repeats of
// frame_pacing.h are most of each file: 931 KB of H.264 and 797 KB of
// VP9 for the whole show, against 284 and 175 KB with each picture
// stored once, as the figures below were measured. Measured on the
// whole show at 1600x1200:
//   H.264: CRF 18 (the README's pipe) with x264's medium preset, without
//   B-frames, so that each frame's packet carries its own length and MP4
//   ends the last picture exactly at the show's end (they would save 14 %
//   of 284 KB). Eight threads and a 20-frame lookahead: 0.8 s and 380 MB
//   against 0.83 s and 800 MB with x264's own choice (22 threads here,
//   and a count of threads that changes the bytes from machine to
//   machine).
//   VP9: CRF 24 in constant-quality mode (a bit rate of 0), libvpx's
//   "good" deadline at speed 4 with row threads: about as sharp as the
//   H.264 (see the tests' PSNR floors), 175 KB, 2 s.
//   Lossless: H.264 at QP 0 on RGB planes (High 4:4:4 Predictive), FFV1
//   version 3 with checksums, each frame a key frame (FFV1 carries its
//   coder's state from one frame to the next until its next key frame,
//   which it places by count, not by time), and lossless VP9 on RGB planes (profile 1)
//   at speed 5, the slowest of them: speed 4 takes twice as long for a
//   file half the size.
using Settings = std::vector<std::pair<std::string, std::string>>;
const Settings kX264 = {{"preset", "medium"}, {"bf", "0"}, {"threads", "8"}, {"rc-lookahead", "20"}};
const Settings kVp9 = {{"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}, {"b", "0"}};

Settings With(Settings settings, const Settings& more) {
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

const std::vector<VideoCoding> kCodings = {
    {OutputFormat::Mp4, false, "mp4", "libx264", "H.264", "yuv420p", false, 18, 51, kX264},
    {OutputFormat::Mp4, true, "mp4", "libx264rgb", "H.264 RGB lossless", "rgb24", true, -1, -1,
     With(kX264, {{"qp", "0"}})},
    {OutputFormat::Matroska, false, "matroska", "libvpx-vp9", "VP9", "yuv420p", false, 24, 63, kVp9},
    {OutputFormat::Matroska,
     true,
     "matroska",
     "ffv1",
     "FFV1",
     "bgr0",
     true,
     -1,
     -1,
     {{"level", "3"}, {"slicecrc", "1"}, {"g", "1"}}},
    {OutputFormat::WebM, false, "webm", "libvpx-vp9", "VP9", "yuv420p", false, 24, 63, kVp9},
    {OutputFormat::WebM,
     true,
     "webm",
     "libvpx-vp9",
     "VP9 lossless",
     "gbrp",
     true,
     -1,
     -1,
     {{"deadline", "good"}, {"cpu-used", "5"}, {"row-mt", "1"}, {"lossless", "1"}}},
};

}  // namespace

const VideoCoding& CodingFor(OutputFormat container, bool lossless) {
    for (const VideoCoding& coding : kCodings) {
        if (coding.container == container && coding.lossless == lossless) return coding;
    }
    throw std::logic_error("no video coding for this format");
}

}  // namespace record
