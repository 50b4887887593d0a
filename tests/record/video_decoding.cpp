#include "video_decoding.h"

#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace test {

namespace {

std::string Or(const char* name) { return name ? name : "?"; }

struct Demuxer {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* toRgb = nullptr;
    ~Demuxer() {
        sws_freeContext(toRgb);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
};

void Check(int result, const std::string& what) {
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw std::runtime_error(what + ": " + text);
    }
}


// Opens `path` with its decoder, and what its one stream says.
VideoStreamInfo Open(Demuxer& d, const std::string& path) {
    Check(avformat_open_input(&d.format, path.c_str(), nullptr, nullptr), path);
    Check(avformat_find_stream_info(d.format, nullptr), path);
    if (d.format->nb_streams != 1) throw std::runtime_error(path + ": not one stream");
    AVStream* stream = d.format->streams[0];
    const AVCodecParameters* p = stream->codecpar;
    const AVCodec* codec = avcodec_find_decoder(p->codec_id);
    if (!codec) throw std::runtime_error(path + ": no decoder");
    d.decoder = avcodec_alloc_context3(codec);
    Check(avcodec_parameters_to_context(d.decoder, p), path);
    Check(avcodec_open2(d.decoder, codec, nullptr), path);

    VideoStreamInfo info;
    info.container = d.format->iformat->name;
    info.codec = avcodec_get_name(p->codec_id);
    info.pixelFormat = Or(av_get_pix_fmt_name(AVPixelFormat(p->format)));
    info.profile = p->profile;
    info.level = p->level;
    info.width = p->width;
    info.height = p->height;
    info.timeBaseNum = stream->time_base.num;
    info.timeBaseDen = stream->time_base.den;
    info.durationMs = d.format->duration == AV_NOPTS_VALUE ? -1 : double(d.format->duration) / 1000.0;
    info.colourRange = Or(av_color_range_name(p->color_range));
    info.colourMatrix = Or(av_color_space_name(p->color_space));
    info.colourPrimaries = Or(av_color_primaries_name(p->color_primaries));
    info.colourTransfer = Or(av_color_transfer_name(p->color_trc));
    info.sampleAspectNum = stream->sample_aspect_ratio.num;
    info.sampleAspectDen = stream->sample_aspect_ratio.den;
    info.defaultTrack = (stream->disposition & AV_DISPOSITION_DEFAULT) != 0;
    return info;
}

// The decoder's frame as RGB24, through the matrix and range it is tagged with.
const std::vector<uint8_t>& ToRgb(Demuxer& d, std::vector<uint8_t>& rgb) {
    const AVCodecParameters* p = d.format->streams[0]->codecpar;
    rgb.resize(size_t(p->width) * p->height * 3);
    if (!d.toRgb) {
        d.toRgb = sws_getContext(p->width, p->height, AVPixelFormat(d.frame->format), p->width, p->height,
                                 AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        const bool bt709 = d.frame->colorspace == AVCOL_SPC_BT709;
        int* unused;
        int srcRange, dstRange, brightness, contrast, saturation;
        sws_getColorspaceDetails(d.toRgb, &unused, &srcRange, &unused, &dstRange, &brightness, &contrast,
                                 &saturation);
        sws_setColorspaceDetails(d.toRgb, sws_getCoefficients(bt709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT),
                                 d.frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, brightness, contrast, saturation);
    }
    uint8_t* out[1] = {rgb.data()};
    int outBytes[1] = {p->width * 3};
    sws_scale(d.toRgb, d.frame->data, d.frame->linesize, 0, p->height, out, outBytes);
    return rgb;
}

}  // namespace

VideoStreamInfo DecodeVideo(const std::string& path, const VideoFrameVisitor& onFrame) {
    Demuxer d;
    VideoStreamInfo info = Open(d, path);
    std::vector<uint8_t> rgb;
    auto receive = [&] {
        while (avcodec_receive_frame(d.decoder, d.frame) == 0) {
            ++info.frames;
            if (onFrame) onFrame(info, d.frame->best_effort_timestamp, ToRgb(d, rgb));
            av_frame_unref(d.frame);
        }
    };
    while (av_read_frame(d.format, d.packet) == 0) {
        info.endPts = std::max(info.endPts, d.packet->pts + d.packet->duration);
        if (d.packet->flags & AV_PKT_FLAG_KEY) info.keyPts.push_back(d.packet->pts);
        Check(avcodec_send_packet(d.decoder, d.packet), path + ": decoding");
        av_packet_unref(d.packet);
        receive();
    }
    Check(avcodec_send_packet(d.decoder, nullptr), path + ": decoding");
    receive();
    return info;
}

Seek SeekTo(const std::string& path, double atMs) {
    Demuxer d;
    Seek seek;
    seek.info = Open(d, path);
    const AVRational base = d.format->streams[0]->time_base;
    const int64_t at = int64_t(std::ceil(atMs / 1000.0 * base.den / base.num));
    Check(av_seek_frame(d.format, 0, at, AVSEEK_FLAG_BACKWARD), path + ": seeking");
    avcodec_flush_buffers(d.decoder);
    std::vector<uint8_t> rgb;
    bool reached = false;
    auto receive = [&] {
        while (!reached && avcodec_receive_frame(d.decoder, d.frame) == 0) {
            const int64_t pts = d.frame->best_effort_timestamp;
            seek.frames.push_back({pts, ToRgb(d, rgb)});
            reached = pts >= at;
            av_frame_unref(d.frame);
        }
    };
    while (!reached && av_read_frame(d.format, d.packet) == 0) {
        Check(avcodec_send_packet(d.decoder, d.packet), path + ": decoding");
        av_packet_unref(d.packet);
        receive();
    }
    if (!reached) {
        Check(avcodec_send_packet(d.decoder, nullptr), path + ": decoding");
        receive();
    }
    return seek;
}

DecodedWebP DecodeWebP(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string file = bytes.str();
    WebPData data = {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                         WebPAnimDecoderDelete);
    if (!decoder) throw std::runtime_error(path + ": not an animated WebP libwebp can read");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) throw std::runtime_error(path + ": no animation info");
    DecodedWebP webp;
    webp.width = int(info.canvas_width);
    webp.height = int(info.canvas_height);
    webp.loopCount = info.loop_count;
    const WebPDemuxer* demuxer = WebPAnimDecoderGetDemuxer(decoder.get());
    webp.alphaFlag = (WebPDemuxGetI(demuxer, WEBP_FF_FORMAT_FLAGS) & ALPHA_FLAG) != 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t* rgba;
        int endMs;
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &endMs)) throw std::runtime_error(path + ": bad frame");
        std::vector<uint8_t> rgb(size_t(webp.width) * webp.height * 3);
        for (size_t i = 0; i < size_t(webp.width) * webp.height; ++i) {
            std::copy(rgba + i * 4, rgba + i * 4 + 3, &rgb[i * 3]);
            webp.opaque = webp.opaque && rgba[i * 4 + 3] == 255;
        }
        webp.canvases.push_back(std::move(rgb));
        webp.endMs.push_back(endMs);
    }
    return webp;
}

}  // namespace test
