// Video files and animated WebP read back with the FFmpeg libraries and
// libwebp's decoder, frame by frame as a player shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

// What the container and the stream say of themselves.
struct VideoStreamInfo {
    std::string container;  // libavformat's names for the demuxer
    std::string codec;      // libavcodec's name for the codec
    std::string pixelFormat;
    int profile = -1;
    int level = -1;  // H.264: ten times the level
    int width = 0;
    int height = 0;
    int timeBaseNum = 0;  // seconds a unit of the presentation times
    int timeBaseDen = 0;
    std::string colourRange;  // libavutil's names: "tv", "pc", "bt709", ...
    std::string colourMatrix;
    std::string colourPrimaries;
    std::string colourTransfer;
    int sampleAspectNum = 0;  // the pixels' shape, as the stream says it (0: unknown)
    int sampleAspectDen = 1;
    bool defaultTrack = false;    // marked as the stream to play
    std::vector<int64_t> keyPts;  // the key frames' times, in the time base
    int64_t endPts = 0;           // where the last frame ends, in the time base
    double durationMs = 0;        // the container's length of the whole
    size_t frames = 0;
};

// A decoded frame: its presentation time and its pixels as RGB24 at the
// video's size, through the matrix and range the stream is tagged with;
// with what the stream says (all but endPts and frames known by then).
using VideoFrameVisitor =
    std::function<void(const VideoStreamInfo& info, int64_t pts, const std::vector<uint8_t>& rgb)>;

// Decodes every frame in presentation order; throws when it cannot.
VideoStreamInfo DecodeVideo(const std::string& path, const VideoFrameVisitor& onFrame = {});

// A player's seek: from the key frame at or before `atMs` (libavformat's
// index), the frames decoded up to and including the first that starts
// at or after it, each with its time.
struct SoughtFrame {
    int64_t pts;
    std::vector<uint8_t> rgb;
};
struct Seek {
    VideoStreamInfo info;  // what the stream says (no frames, keys or end)
    std::vector<SoughtFrame> frames;
};
Seek SeekTo(const std::string& path, double atMs);

// An animated WebP as its decoder gives it: whole canvases (RGB, the
// alpha dropped) each with the time at which it ends.
struct DecodedWebP {
    int width = 0;
    int height = 0;
    uint32_t loopCount = 0;
    std::vector<std::vector<uint8_t>> canvases;
    std::vector<int> endMs;
    bool opaque = true;      // every pixel's alpha 255
    bool alphaFlag = false;  // the file's header says it has alpha
};

DecodedWebP DecodeWebP(const std::string& path);

}  // namespace test
