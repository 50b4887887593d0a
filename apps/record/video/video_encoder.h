// Video through the FFmpeg libraries: RGB pictures in, a container file
// out. Each picture is shown from a tick for a number of ticks; the ticks
// are the stream's time base.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "output/output_file.h"
#include "video/frame_pacing.h"
#include "video/video_format.h"

struct AVBSFContext;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace record {

class MemoryIo;

// Seconds a tick as a fraction.
struct Tick {
    int numerator;
    int denominator;
};

struct Size {
    int width;
    int height;
};

class VideoEncoder {
public:
    // Opens the container and the encoder, or throws naming `file` and
    // what is missing (an encoder or muxer the installed libraries lack)
    // or failed. The container is made in memory and written to `file`
    // whole by Close. `crf` is ignored when lossless. Pictures
    // come at `picture` size and are scaled up to `video`, each pixel a
    // block.
    VideoEncoder(ByteSink& file, const VideoCoding& coding, int crf, Size picture, Size video, Tick tick);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // `rgb`: the picture the next frames show, 3 bytes a pixel, rows top
    // to bottom.
    void SetPicture(const uint8_t* rgb);
    // The picture as one frame of the video (frame_pacing.h).
    void SendFrame(const PacedFrame& frame);
    // Encodes what is left, finishes the container and writes it to the
    // file; only the file's Commit is left after it.
    void Close();

    // What libavcodec calls the encoder, and whether it has it.
    static bool HasEncoder(const char* name);

private:
    void Open(int crf, Size video, Tick tick);
    void Release();
    // Hands `frame` to the encoder and frees it (nullptr drains the encoder).
    void Send(AVFrame* frame);
    void WritePackets();
    // True when a packet came; false when none is ready or none is left.
    bool Got(int received, const char* what);
    void OpenFilter();
    // Takes the filter's packets to the muxer.
    void Drain();
    void Mux(AVPacket* packet);
    [[noreturn]] void Fail(const std::string& what, int error);
    void Check(int result, const char* what) {
        if (result < 0) Fail(what, result);
    }

    ByteSink& file;
    const VideoCoding& coding;
    Size pictureSize;
    std::unique_ptr<MemoryIo> memory;
    AVFormatContext* container = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* converted = nullptr;  // YUV: the picture at its own size, 4:4:4
    AVFrame* picture = nullptr;    // the last picture as the encoder takes it
    AVPacket* packet = nullptr;
    // H.264's packets pass through it on their way to the muxer (the
    // encoder's version string taken out), or null.
    AVBSFContext* filter = nullptr;
    // How long the picture at each tick that the encoder still holds is
    // shown: encoders give packets their times, not their lengths.
    std::map<int64_t, int64_t> ticksAt;
};

}  // namespace record
