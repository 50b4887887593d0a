// Video through the FFmpeg libraries: RGB pictures in, a container file
// out. Each picture is shown from a tick for a number of ticks; the ticks
// are the stream's time base.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "output_file.h"
#include "video_format.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace record {

// Seconds a tick as a fraction.
struct Tick {
    int numerator;
    int denominator;
};

class VideoEncoder {
public:
    // Opens the container on `file` and the encoder, or throws naming
    // `file` and what is missing (an encoder or muxer the installed
    // libraries lack) or failed. `crf` is ignored when lossless.
    VideoEncoder(AtomicFile& file, const VideoCoding& coding, int crf, int width, int height, Tick tick);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // `rgb`: width x height pixels, 3 bytes each, rows top to bottom,
    // shown from tick `start` for `ticks` ticks.
    void AddPicture(const uint8_t* rgb, int64_t start, int64_t ticks);
    // The last picture again, from `start`.
    void RepeatPicture(int64_t start, int64_t ticks);
    // Encodes what is left and finishes the container; only the file's
    // Commit is left after it.
    void Close();

    // What libavcodec calls the encoder, and whether it has it.
    static bool HasEncoder(const char* name);

private:
    void Send(AVFrame* frame);
    void WritePackets();
    [[noreturn]] void Fail(const std::string& what, int error);
    void Check(int result, const char* what) {
        if (result < 0) Fail(what, result);
    }

    AtomicFile& file;
    const VideoCoding& coding;
    int fd;
    int writeError = 0;  // errno of the last failed write, for the message
    AVIOContext* io = nullptr;
    AVFormatContext* container = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* picture = nullptr;  // the last picture converted
    AVPacket* packet = nullptr;
    // How long the picture at each tick that the encoder still holds is
    // shown: encoders give packets their times, not their lengths.
    std::map<int64_t, int64_t> ticksAt;

    static int WriteBytes(void* self, uint8_t* bytes, int size);
    static int64_t SeekTo(void* self, int64_t offset, int whence);
};

}  // namespace record
