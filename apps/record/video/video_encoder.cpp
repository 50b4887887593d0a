#include "video/video_encoder.h"

#include <stdexcept>

#include "video/chroma_scaling.h"
#include "video/memory_io.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace record {

namespace {

std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

bool Offers(const AVCodec* codec, AVPixelFormat format) {
    if (!codec->pix_fmts) return true;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == format) return true;
    }
    return false;
}

// Sharing sites and phones take at most 60 frames a second; a stream
// whose frames come at the VGA's 70.086 says so by its times, and
// declares 60 as its nominal rate (x264 picks its level from it: 4.2 at
// 1600x1200, where the VGA's own rate would make it 5.0).
constexpr int kHighestNominalFps = 60;

// H.264's NAL unit type of supplemental information, where x264 writes
// its version and settings (ITU-T H.264, table 7-1).
constexpr const char* kH264SeiType = "6";

// The monitor's face, whatever the pixels' shape: 4:3.
constexpr int kDisplayAcross = 4;
constexpr int kDisplayDown = 3;

AVRational NominalRate(const VideoCoding& coding, Tick tick) {
    AVRational rate = {tick.denominator, tick.numerator};
    if (coding.container == OutputFormat::Mp4 && av_cmp_q(rate, {kHighestNominalFps, 1}) > 0) {
        return {kHighestNominalFps, 1};
    }
    return rate;
}

}  // namespace

bool VideoEncoder::HasEncoder(const char* name) { return avcodec_find_encoder_by_name(name) != nullptr; }

VideoEncoder::VideoEncoder(ByteSink& out, const VideoCoding& how, int crf, Size picture, Size video, Tick tick)
    : file(out), coding(how), pictureSize(picture) {
    // A constructor that throws runs no destructor: what was opened goes here.
    try {
        Open(crf, video, tick);
    } catch (...) {
        Release();
        throw;
    }
}

void VideoEncoder::Open(int crf, Size video, Tick tick) {
    const Size picture = pictureSize;
    const int width = video.width, height = video.height;
    // The libraries' own chatter (x264's statistics, warnings) would
    // break the recorder's one-line messages; errors come back as codes.
    av_log_set_level(AV_LOG_QUIET);

    const AVCodec* codec = avcodec_find_encoder_by_name(coding.encoder);
    if (!codec) {
        throw std::runtime_error(file.Name() + ": the installed libavcodec has no " + coding.encoder +
                                 " encoder, which " + coding.codecName + " needs (Debian's libavcodec59 has it)");
    }
    const AVPixelFormat pixelFormat = av_get_pix_fmt(coding.pixelFormat);
    if (!Offers(codec, pixelFormat)) {
        throw std::runtime_error(file.Name() + ": the installed " + coding.encoder + " encoder cannot take " +
                                 coding.pixelFormat + " pictures");
    }
    const AVOutputFormat* muxer = av_guess_format(coding.muxer, nullptr, nullptr);
    if (!muxer) throw std::runtime_error(file.Name() + ": the installed libavformat cannot write " + coding.muxer);

    Check(avformat_alloc_output_context2(&container, muxer, nullptr, nullptr), "opening the container");
    // No library version, time or random identifier in the file: the same
    // show gives the same bytes.
    container->flags |= AVFMT_FLAG_BITEXACT;
    memory = std::make_unique<MemoryIo>();
    memory->AttachTo(container);
    container->url = av_strdup(file.Name().c_str());  // for the muxer's own messages

    encoder = avcodec_alloc_context3(codec);
    if (!encoder) throw std::bad_alloc();
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = pixelFormat;
    encoder->time_base = {tick.numerator, tick.denominator};
    encoder->framerate = NominalRate(coding, tick);
    av_reduce(&encoder->sample_aspect_ratio.num, &encoder->sample_aspect_ratio.den, int64_t(kDisplayAcross) * height,
              int64_t(kDisplayDown) * width, 1 << 16);
    encoder->flags |= AV_CODEC_FLAG_BITEXACT;
    encoder->thread_count = 0;  // as many threads as the encoder finds cores for
    if (container->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The DAC's colours: BT.709 primaries and transfer, and either RGB as
    // it is or the BT.709 matrix in the limited (16-235) range.
    encoder->color_primaries = AVCOL_PRI_BT709;
    encoder->color_trc = AVCOL_TRC_BT709;
    encoder->colorspace = coding.rgb ? AVCOL_SPC_RGB : AVCOL_SPC_BT709;
    encoder->color_range = coding.rgb ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;

    AVDictionary* settings = nullptr;
    for (const auto& [name, value] : coding.settings) av_dict_set(&settings, name.c_str(), value.c_str(), 0);
    if (!coding.lossless) av_dict_set_int(&settings, "crf", crf, 0);
    int opened = avcodec_open2(encoder, codec, &settings);
    av_dict_free(&settings);
    Check(opened, "opening the encoder");

    stream = avformat_new_stream(container, nullptr);
    if (!stream) throw std::bad_alloc();
    stream->time_base = encoder->time_base;
    // Matroska's default block length, which the last block takes: a tick.
    stream->avg_frame_rate = {tick.denominator, tick.numerator};
    stream->sample_aspect_ratio = encoder->sample_aspect_ratio;
    stream->disposition = AV_DISPOSITION_DEFAULT;
    Check(avcodec_parameters_from_context(stream->codecpar, encoder), "setting up the stream");
    if (codec->id == AV_CODEC_ID_H264) OpenFilter();

    AVDictionary* muxing = nullptr;
    // The index at the front, so that a browser plays while it loads.
    if (coding.container == OutputFormat::Mp4) av_dict_set(&muxing, "movflags", "+faststart", 0);
    int written = avformat_write_header(container, &muxing);
    av_dict_free(&muxing);
    Check(written, "writing the header");

    // RGB pictures come at the video's size; YUV ones are converted at
    // their own and scaled up after (chroma_scaling.h).
    if (!coding.rgb && (pixelFormat != AV_PIX_FMT_YUV420P || width % picture.width || height % picture.height)) {
        throw std::logic_error("YUV video is 4:2:0, a whole multiple of the picture");
    }
    if (coding.rgb && (width != picture.width || height != picture.height)) {
        throw std::logic_error("RGB video comes at its own size");
    }
    const AVPixelFormat convertedFormat = coding.rgb ? pixelFormat : AV_PIX_FMT_YUV444P;
    converter = sws_getContext(picture.width, picture.height, AV_PIX_FMT_RGB24, picture.width, picture.height,
                               convertedFormat, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!converter) throw std::runtime_error(file.Name() + ": libswscale cannot make " + coding.pixelFormat);
    int* unusedTable;
    int srcRange, dstRange, brightness, contrast, saturation;
    sws_getColorspaceDetails(converter, &unusedTable, &srcRange, &unusedTable, &dstRange, &brightness, &contrast,
                             &saturation);
    sws_setColorspaceDetails(converter, sws_getCoefficients(SWS_CS_DEFAULT), 1, sws_getCoefficients(SWS_CS_ITU709),
                             coding.rgb ? 1 : 0, brightness, contrast, saturation);
    packet = av_packet_alloc();
    if (!packet) throw std::bad_alloc();
    if (!coding.rgb) {
        converted = av_frame_alloc();
        if (!converted) throw std::bad_alloc();
        converted->format = convertedFormat;
        converted->width = picture.width;
        converted->height = picture.height;
        Check(av_frame_get_buffer(converted, 0), "allocating a picture");
    }
}

VideoEncoder::~VideoEncoder() { Release(); }

void VideoEncoder::OpenFilter() {
    // The same commit writes the same bytes, whatever x264 build encodes them.
    const AVBitStreamFilter* dropping = av_bsf_get_by_name("filter_units");
    if (!dropping) throw std::runtime_error(file.Name() + ": the installed libavcodec lacks its filter_units filter");
    Check(av_bsf_alloc(dropping, &filter), "opening the stream filter");
    Check(avcodec_parameters_copy(filter->par_in, stream->codecpar), "opening the stream filter");
    filter->time_base_in = encoder->time_base;
    Check(av_opt_set(filter->priv_data, "remove_types", kH264SeiType, 0), "opening the stream filter");
    Check(av_bsf_init(filter), "opening the stream filter");
}

void VideoEncoder::Release() {
    av_bsf_free(&filter);
    av_packet_free(&packet);
    av_frame_free(&picture);
    av_frame_free(&converted);
    sws_freeContext(converter);
    converter = nullptr;
    avcodec_free_context(&encoder);
    avformat_free_context(container);  // frees the URL; the I/O context is ours
    container = nullptr;
    memory.reset();
}

void VideoEncoder::SetPicture(const uint8_t* rgb) {
    if (!picture) {
        picture = av_frame_alloc();
        if (!picture) throw std::bad_alloc();
        picture->format = encoder->pix_fmt;
        picture->width = encoder->width;
        picture->height = encoder->height;
        Check(av_frame_get_buffer(picture, 0), "allocating a picture");
    }
    // The same memory again, unless the encoder still holds the last picture.
    Check(av_frame_make_writable(picture), "allocating a picture");
    const uint8_t* rows[1] = {rgb};
    const int rowBytes[1] = {pictureSize.width * 3};
    if (coding.rgb) {
        sws_scale(converter, rows, rowBytes, 0, pictureSize.height, picture->data, picture->linesize);
    } else {
        sws_scale(converter, rows, rowBytes, 0, pictureSize.height, converted->data, converted->linesize);
        const Planes source = {{converted->data[0], converted->data[1], converted->data[2]},
                               {converted->linesize[0], converted->linesize[1], converted->linesize[2]}};
        const Planes target = {{picture->data[0], picture->data[1], picture->data[2]},
                               {picture->linesize[0], picture->linesize[1], picture->linesize[2]}};
        ScaleInto420(source, pictureSize.width, pictureSize.height, encoder->width / pictureSize.width,
                     encoder->height / pictureSize.height, target);
    }
}

void VideoEncoder::SendFrame(const PacedFrame& frame) {
    if (!picture) throw std::logic_error("a frame before any picture");
    AVFrame* shown = av_frame_clone(picture);  // the same pixels, a time of its own
    if (!shown) throw std::bad_alloc();
    shown->pts = frame.start;
    shown->pict_type = frame.key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    ticksAt[frame.start] = frame.ticks;
    Send(shown);
}

void VideoEncoder::Send(AVFrame* frame) {
    int sent = avcodec_send_frame(encoder, frame);
    av_frame_free(&frame);  // the encoder has its own reference
    Check(sent, "encoding");
    WritePackets();
}

bool VideoEncoder::Got(int received, const char* what) {
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return false;
    Check(received, what);
    return true;
}

void VideoEncoder::WritePackets() {
    while (Got(avcodec_receive_packet(encoder, packet), "encoding")) {
        auto length = ticksAt.find(packet->pts);
        if (length != ticksAt.end()) {
            packet->duration = length->second;
            ticksAt.erase(length);
        }
        if (!filter) {
            Mux(packet);
            continue;
        }
        Check(av_bsf_send_packet(filter, packet), "filtering the stream");
        Drain();
    }
}

void VideoEncoder::Drain() {
    while (Got(av_bsf_receive_packet(filter, packet), "filtering the stream")) Mux(packet);
}

void VideoEncoder::Mux(AVPacket* muxed) {
    // Where the packet ends, rounded as its start is: in Matroska's
    // milliseconds the lengths then add up to the show's end.
    const int64_t end = av_rescale_q(muxed->pts + muxed->duration, encoder->time_base, stream->time_base);
    av_packet_rescale_ts(muxed, encoder->time_base, stream->time_base);
    muxed->duration = end - muxed->pts;
    muxed->stream_index = stream->index;
    Check(av_interleaved_write_frame(container, muxed), "writing");
}

void VideoEncoder::Close() {
    Send(nullptr);  // drains the encoder
    if (filter) {
        Check(av_bsf_send_packet(filter, nullptr), "filtering the stream");
        Drain();
    }
    Check(av_write_trailer(container), "finishing the file");
    const std::vector<uint8_t>& bytes = memory->Bytes();
    if (container->pb->error < 0) Fail("writing", container->pb->error);
    file.Write(bytes.data(), bytes.size());
}

void VideoEncoder::Fail(const std::string& what, int error) {
    throw std::runtime_error(file.Name() + ": " + what + ": " + ErrorText(error));
}

}  // namespace record
