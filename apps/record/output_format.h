// What a recording is written as: the format the options choose, which
// picks the writer and, for video, the coding.
#pragma once

namespace record {

enum class OutputFormat {
    Gif,         // an animated GIF
    PngFrames,   // one indexed PNG per frame, and a CSV of their times
    RawRgb,      // RGB24 frames back to back, for a video encoder
    Screenshot,  // one PNG of the frame on screen at a given time
    Mp4,         // H.264 in MP4 (lossless: H.264 in RGB)
    Matroska,    // VP9 in Matroska (lossless: FFV1)
    WebM,        // VP9 in WebM (lossless: lossless VP9)
    WebP,        // an animated WebP, lossless unless given a quality
};

// The formats written through the video encoders.
constexpr bool IsVideo(OutputFormat format) {
    return format == OutputFormat::Mp4 || format == OutputFormat::Matroska || format == OutputFormat::WebM;
}

}  // namespace record
