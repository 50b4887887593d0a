#include "video_format.h"

#include <stdexcept>

namespace record {

namespace {

// The show is flat colours in large blocks, so every encoder gets its
// slower, better tools cheaply: most of a frame is a copy of the last.
//   H.264: CRF 18 (the README's pipe), x264's medium preset.
//   VP9: CRF 24 in constant-quality mode (a bit rate of 0), libvpx's
//   "good" deadline at speed 4 with row threads, about as sharp as the
//   H.264 at its CRF (see the tests' PSNR floors).
//   Lossless: H.264 at QP 0 on RGB planes (High 4:4:4 Predictive), FFV1
//   version 3 with sliced threads and checksums, and lossless VP9 on RGB
//   planes (profile 1).
const std::vector<VideoCoding> kCodings = {
    {OutputFormat::Mp4, false, "mp4", "libx264", "H.264", "yuv420p", false, 18, 51,
     {{"preset", "medium"}, {"bf", "0"}}},
    {OutputFormat::Mp4, true, "mp4", "libx264rgb", "H.264 RGB lossless", "rgb24", true, -1, -1,
     {{"preset", "medium"}, {"qp", "0"}}},
    {OutputFormat::Matroska, false, "matroska", "libvpx-vp9", "VP9", "yuv420p", false, 24, 63,
     {{"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}, {"b", "0"}}},
    {OutputFormat::Matroska, true, "matroska", "ffv1", "FFV1", "bgr0", true, -1, -1,
     {{"level", "3"}, {"slicecrc", "1"}}},
    {OutputFormat::WebM, false, "webm", "libvpx-vp9", "VP9", "yuv420p", false, 24, 63,
     {{"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}, {"b", "0"}}},
    {OutputFormat::WebM, true, "webm", "libvpx-vp9", "VP9 lossless", "gbrp", true, -1, -1,
     {{"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}, {"lossless", "1"}}},
};

}  // namespace

const VideoCoding& CodingFor(OutputFormat container, bool lossless) {
    for (const VideoCoding& coding : kCodings) {
        if (coding.container == container && coding.lossless == lossless) return coding;
    }
    throw std::logic_error("no video coding for this format");
}

}  // namespace record
