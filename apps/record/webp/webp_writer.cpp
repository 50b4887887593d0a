#include "webp/webp_writer.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <climits>
#include <stdexcept>

#include "machine_time.h"
#include "pictures/frame_picture.h"

namespace record {

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;
constexpr int kLoopForever = 0;

uint64_t NearestMs(uint64_t ns) { return (ns + kNsPerMs / 2) / kNsPerMs; }

}  // namespace

WebPWriter::WebPWriter(std::unique_ptr<ByteSink> out, int across, int down, std::optional<int> lossyQuality)
    : sink(std::move(out)), scaleAcross(across), scaleDown(down), quality(lossyQuality) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        throw std::runtime_error(sink->Name() + ": libwebp is not the version built against");
    options.anim_params.loop_count = kLoopForever;
    options.anim_params.bgcolor = 0xff000000;  // opaque black
    encoder = WebPAnimEncoderNew(kPictureWidth * across, kPictureHeight * down, &options);
    if (!encoder) throw std::runtime_error(sink->Name() + ": libwebp cannot start an animation");
}

WebPWriter::~WebPWriter() { WebPAnimEncoderDelete(encoder); }

bool WebPWriter::Take(const emu::Frame& frame) {
    if (!IsShowPicture(frame)) return true;
    // An unchanged frame shows the colours of the one before, which are pending's.
    if (pending && (!frame.changed || SameColours(*pending, frame))) return true;
    if (pending) Encode(*pending, pendingMs);
    pendingMs = pending ? NearestMs(frame.startNs) : 0;
    pending = frame;
    return true;
}

void WebPWriter::Encode(const emu::Frame& frame, uint64_t startMs) {
    if (startMs > uint64_t(INT_MAX)) throw std::runtime_error(sink->Name() + ": too long for WebP");
    WebPConfig config;
    if (!WebPConfigInit(&config))
        throw std::runtime_error(sink->Name() + ": libwebp is not the version built against");
    config.lossless = quality ? 0 : 1;
    if (quality) config.quality = float(*quality);
    // Keep the colours exactly as the DAC gave them.
    config.exact = 1;

    scaled.clear();
    AppendScaledRgb(frame, scaleAcross, scaleDown, scaled);
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        throw std::runtime_error(sink->Name() + ": libwebp is not the version built against");
    picture.use_argb = 1;
    picture.width = kPictureWidth * scaleAcross;
    picture.height = kPictureHeight * scaleDown;
    bool imported = WebPPictureImportRGB(&picture, scaled.data(), picture.width * 3);
    bool added = imported && WebPAnimEncoderAdd(encoder, &picture, int(startMs), &config);
    WebPPictureFree(&picture);
    if (!added)
        throw std::runtime_error(sink->Name() + ": " +
                                 (imported ? WebPAnimEncoderGetError(encoder) : "out of memory"));
}

void WebPWriter::Finish(uint64_t endNs) {
    if (!pending) throw std::runtime_error(sink->Name() + ": the show drew no picture to record");
    Encode(*pending, pendingMs);
    // The last picture lasts until the show's end, and at least 1 ms.
    uint64_t endMs = std::max(NearestMs(endNs), pendingMs + 1);
    if (endMs > uint64_t(INT_MAX) || !WebPAnimEncoderAdd(encoder, nullptr, int(endMs), nullptr)) {
        throw std::runtime_error(sink->Name() + ": " + WebPAnimEncoderGetError(encoder));
    }
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder, &data)) {
        throw std::runtime_error(sink->Name() + ": " + WebPAnimEncoderGetError(encoder));
    }
    try {
        sink->Write(data.bytes, data.size);
    } catch (...) {
        WebPDataClear(&data);
        throw;
    }
    WebPDataClear(&data);
}

void WebPWriter::Commit() { sink->Commit(); }

}  // namespace record
