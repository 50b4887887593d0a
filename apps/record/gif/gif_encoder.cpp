#include "gif/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "gif/one_colour_lzw.h"

namespace record {

namespace {

constexpr int kColours = 256;
constexpr int kColourResolutionBits = 8;
// The application extension browsers read for looping: "NETSCAPE2.0",
// sub-block 1 with a 16-bit loop count, 0 meaning forever.
constexpr char kLoopApplication[] = "NETSCAPE2.0";
constexpr uint8_t kLoopForever[] = {1, 0, 0};

}  // namespace

int GifEncoder::Output(GifFileType* gif, const uint8_t* data, int length) {
    auto* self = static_cast<GifEncoder*>(gif->UserData);
    if (self->writeError) return 0;
    try {
        self->sink.Write(data, size_t(length));
    } catch (...) {
        self->writeError = std::current_exception();  // giflib is C: no exception may cross it
        return 0;
    }
    return length;
}

void GifEncoder::Check(int giflibResult) {
    if (writeError) std::rethrow_exception(writeError);
    if (giflibResult == GIF_ERROR) {
        throw std::runtime_error(sink.Name() + ": giflib: " + GifErrorString(gif->Error));
    }
}

GifEncoder::GifEncoder(ByteSink& out, int w, int h) : sink(out), width(w), height(h) {
    int error = 0;
    gif = EGifOpen(this, &GifEncoder::Output, &error);
    if (!gif) throw std::runtime_error(sink.Name() + ": giflib: " + GifErrorString(error));
    colours = GifMakeMapObject(kColours, nullptr);
    if (!colours) throw std::runtime_error(sink.Name() + ": giflib: out of memory");
    EGifSetGifVersion(gif, true);
    // No global colour table: each frame brings its own.
    Check(EGifPutScreenDesc(gif, width, height, kColourResolutionBits, 0, nullptr));
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif, int(sizeof kLoopApplication - 1), kLoopApplication));
    Check(EGifPutExtensionBlock(gif, int(sizeof kLoopForever), kLoopForever));
    Check(EGifPutExtensionTrailer(gif));
}

GifEncoder::~GifEncoder() {
    if (gif) EGifCloseFile(gif, nullptr);
    if (colours) GifFreeMapObject(colours);
}

void GifEncoder::AddFrame(const host::IndexedImage& image, uint32_t delayCs) {
    if (image.width != width || image.height != height) {
        throw std::runtime_error(sink.Name() + ": a frame of another size");
    }
    int left = 0, top = 0, right = width, bottom = height;
    if (!previous.indices.empty() && previous.palette == image.palette) {
        // The rows and columns that changed; none at all still needs one
        // pixel, since a GIF frame cannot be empty.
        auto row = [&](const host::IndexedImage& picture, int y) { return &picture.indices[size_t(y) * width]; };
        auto rowChanged = [&](int y) { return std::memcmp(row(image, y), row(previous, y), size_t(width)) != 0; };
        while (top < height && !rowChanged(top)) ++top;
        if (top == height) {
            top = 0;
            bottom = 1;
            right = 1;
        } else {
            while (!rowChanged(bottom - 1)) --bottom;
            left = width;
            right = 0;
            for (int y = top; y < bottom; ++y) {
                const uint8_t* now = row(image, y);
                const uint8_t* before = row(previous, y);
                int x = 0;
                while (x < left && now[x] == before[x]) ++x;
                left = std::min(left, x);
                int end = width;
                while (end > right && now[end - 1] == before[end - 1]) --end;
                right = std::max(right, end);
            }
        }
    }
    WriteRectangle(image, left, top, right - left, bottom - top, delayCs);
    previous = image;
}

void GifEncoder::WriteRectangle(const host::IndexedImage& image, int left, int top, int rectWidth, int rectHeight,
                                uint32_t delayCs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
    control.UserInputFlag = false;
    control.DelayTime = int(delayCs);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t extensionLength = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(extensionLength), extension));

    if (std::optional<uint8_t> index = OneIndex(image, left, top, rectWidth, rectHeight)) {
        WriteOneColourImage(image, left, top, rectWidth, rectHeight, *index);
        return;
    }
    for (int i = 0; i < kColours; ++i) {
        const bool used = size_t(i) < image.palette.size();
        colours->Colors[i].Red = used ? image.palette[size_t(i)][0] : 0;
        colours->Colors[i].Green = used ? image.palette[size_t(i)][1] : 0;
        colours->Colors[i].Blue = used ? image.palette[size_t(i)][2] : 0;
    }
    Check(EGifPutImageDesc(gif, left, top, rectWidth, rectHeight, false, colours));
    std::vector<GifPixelType> line(static_cast<size_t>(rectWidth));
    for (int y = top; y < top + rectHeight; ++y) {
        std::memcpy(line.data(), &image.indices[size_t(y) * width + left], line.size());
        Check(EGifPutLine(gif, line.data(), rectWidth));
    }
}

std::optional<uint8_t> GifEncoder::OneIndex(const host::IndexedImage& image, int left, int top, int rectWidth,
                                            int rectHeight) const {
    const uint8_t index = image.indices[size_t(top) * width + left];
    for (int y = top; y < top + rectHeight; ++y) {
        const uint8_t* row = &image.indices[size_t(y) * width + left];
        // Each pixel the same as the one after it, and the first as the index.
        if (row[0] != index || std::memcmp(row, row + 1, size_t(rectWidth) - 1) != 0) return std::nullopt;
    }
    return index;
}

// As EGifPutImageDesc and EGifPutLine would write it, byte for byte, with
// the image data made from the pixel count (one_colour_lzw.h). giflib
// writes straight through to the sink and keeps no state of a finished
// image, so the bytes can go to the sink directly between its calls.
void GifEncoder::WriteOneColourImage(const host::IndexedImage& image, int left, int top, int rectWidth,
                                     int rectHeight, uint8_t index) {
    constexpr uint8_t kImageSeparator = 0x2C;
    constexpr uint8_t kLocal256ColourTable = 0x80 | 7;  // a local table of 2^(7+1) entries
    std::vector<uint8_t> bytes{kImageSeparator};
    for (int field : {left, top, rectWidth, rectHeight}) {
        bytes.push_back(uint8_t(field));
        bytes.push_back(uint8_t(field >> 8));
    }
    bytes.push_back(kLocal256ColourTable);
    for (size_t i = 0; i < kColours; ++i) {
        const bool used = i < image.palette.size();
        for (size_t c = 0; c < 3; ++c) bytes.push_back(used ? image.palette[i][c] : 0);
    }
    std::vector<uint8_t> data = OneColourImageData(index, uint64_t(rectWidth) * uint64_t(rectHeight));
    bytes.insert(bytes.end(), data.begin(), data.end());
    sink.Write(bytes.data(), bytes.size());
}

void GifEncoder::Close() {
    GifFileType* closing = gif;
    gif = nullptr;
    int error = 0;
    int result = EGifCloseFile(closing, &error);
    if (writeError) std::rethrow_exception(writeError);
    if (result == GIF_ERROR) throw std::runtime_error(sink.Name() + ": giflib: " + GifErrorString(error));
}

}  // namespace record
