#include "webp/webp_writer.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "machine_time.h"
#include "pictures/frame_picture.h"

namespace record {

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;
constexpr int kLoopForever = 0;
constexpr uint32_t kOpaqueBlack = 0xff000000;  // the background, as ARGB
// A frame's place on the canvas is kept in units of 2 pixels (the WebP
// container's ANMF chunk).
constexpr int kOffsetUnit = 2;
// The longest a frame may last: the ANMF chunk's 24-bit duration, ms.
constexpr uint64_t kLongestFrameMs = (1u << 24) - 1;

uint64_t NearestMs(uint64_t ns) { return (ns + kNsPerMs / 2) / kNsPerMs; }

struct Rectangle {
    int left, top, right, bottom;  // right and bottom exclusive
};

// The smallest rectangle holding every pixel in which `now` differs from
// `before` (both width x height RGB), its corner on the offset grid; the
// whole canvas when there is no `before`, and one block when nothing differs.
Rectangle Changed(const std::vector<uint8_t>& before, const std::vector<uint8_t>& now, int width, int height) {
    if (before.empty()) return {0, 0, width, height};
    Rectangle r = {width, height, 0, 0};
    const size_t rowBytes = size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        const uint8_t* a = before.data() + size_t(y) * rowBytes;
        const uint8_t* b = now.data() + size_t(y) * rowBytes;
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
        int x = 0;
        while (std::memcmp(a + x * 3, b + x * 3, 3) == 0) ++x;
        int end = width;
        while (std::memcmp(a + (end - 1) * 3, b + (end - 1) * 3, 3) == 0) --end;
        r.left = std::min(r.left, x);
        r.right = std::max(r.right, end);
    }
    if (r.bottom == 0) return {0, 0, kOffsetUnit, kOffsetUnit};
    r.left -= r.left % kOffsetUnit;
    r.top -= r.top % kOffsetUnit;
    return r;
}

}  // namespace

WebPWriter::WebPWriter(std::unique_ptr<ByteSink> out, int across, int down, std::optional<int> lossyQuality)
    : sink(std::move(out)),
      scaleAcross(across),
      scaleDown(down),
      width(kPictureWidth * across),
      height(kPictureHeight * down),
      quality(lossyQuality) {
    mux = WebPMuxNew();
    if (!mux) throw std::runtime_error(sink->Name() + ": libwebp cannot start an animation");
}

WebPWriter::~WebPWriter() { WebPMuxDelete(mux); }

bool WebPWriter::Take(const emu::Frame& frame) {
    if (!IsShowPicture(frame)) return true;
    // An unchanged frame shows the colours of the one before, which are pending's.
    if (pending && (!frame.changed || SameColours(*pending, frame))) return true;
    const uint64_t startMs = pending ? NearestMs(frame.startNs) : 0;
    if (pending) Encode(*pending, pendingMs, startMs);
    pendingMs = startMs;
    pending = frame;
    return true;
}

void WebPWriter::Fail(const char* what) { throw std::runtime_error(sink->Name() + ": " + what); }

void WebPWriter::Encode(const emu::Frame& frame, uint64_t startMs, uint64_t endMs) {
    if (endMs - startMs > kLongestFrameMs) Fail("a picture held too long for WebP");
    scaled.clear();
    AppendScaledRgb(frame, scaleAcross, scaleDown, scaled);
    const Rectangle r = Changed(canvas, scaled, width, height);

    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) Fail("libwebp is not the version built against");
    config.lossless = quality ? 0 : 1;
    if (quality) config.quality = float(*quality);
    picture.use_argb = 1;
    picture.width = r.right - r.left;
    picture.height = r.bottom - r.top;
    WebPMemoryWriter bytes;
    WebPMemoryWriterInit(&bytes);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &bytes;
    const uint8_t* corner = scaled.data() + (size_t(r.top) * size_t(width) + size_t(r.left)) * 3;
    const bool encoded = WebPPictureImportRGB(&picture, corner, width * 3) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);

    WebPMuxFrameInfo info = {};
    info.bitstream = {bytes.mem, bytes.size};
    info.x_offset = r.left;
    info.y_offset = r.top;
    info.duration = int(std::max<uint64_t>(endMs - startMs, 1));
    info.id = WEBP_CHUNK_ANMF;
    // Drawn over the canvas and left there: every pixel of the rectangle is its own.
    info.dispose_method = WEBP_MUX_DISPOSE_NONE;
    info.blend_method = WEBP_MUX_NO_BLEND;
    const bool added = encoded && WebPMuxPushFrame(mux, &info, 1) == WEBP_MUX_OK;
    WebPMemoryWriterClear(&bytes);
    if (!added) Fail(encoded ? "libwebp cannot add a frame" : "libwebp cannot encode a picture");
    canvas.swap(scaled);
}

void WebPWriter::Finish(uint64_t endNs) {
    if (!pending) Fail("the show drew no picture to record");
    // The last picture lasts until the show's end, and at least 1 ms.
    Encode(*pending, pendingMs, std::max(NearestMs(endNs), pendingMs + 1));
    const WebPMuxAnimParams animation = {kOpaqueBlack, kLoopForever};
    if (WebPMuxSetCanvasSize(mux, width, height) != WEBP_MUX_OK ||
        WebPMuxSetAnimationParams(mux, &animation) != WEBP_MUX_OK) {
        Fail("libwebp cannot set up the animation");
    }
    WebPData data;
    WebPDataInit(&data);
    if (WebPMuxAssemble(mux, &data) != WEBP_MUX_OK) Fail("libwebp cannot put the animation together");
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
