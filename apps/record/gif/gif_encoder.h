// An animated GIF89a through giflib: every frame with its own 256-colour
// table, shown for its delay, the whole looping forever.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>

#include "indexed_png.h"
#include "output/output_file.h"

struct GifFileType;
struct ColorMapObject;

namespace record {

class GifEncoder {
public:
    // Writes the header; every frame then has `width` x `height` pixels.
    GifEncoder(ByteSink& sink, int width, int height);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // Adds a frame shown for `delayCs`. When its palette is the previous
    // frame's, only the rectangle that changed is stored, over the rest
    // of the previous picture.
    void AddFrame(const host::IndexedImage& image, uint32_t delayCs);
    // Writes the trailer.
    void Close();

private:
    void Check(int giflibResult);
    void WriteRectangle(const host::IndexedImage& image, int left, int top, int width, int height, uint32_t delayCs);
    // The index of every pixel of the rectangle, if it is one.
    std::optional<uint8_t> OneIndex(const host::IndexedImage& image, int left, int top, int width, int height) const;
    void WriteOneColourImage(const host::IndexedImage& image, int left, int top, int width, int height,
                             uint8_t index);
    static int Output(GifFileType* gif, const uint8_t* data, int length);

    ByteSink& sink;
    GifFileType* gif = nullptr;
    ColorMapObject* colours = nullptr;
    std::exception_ptr writeError;
    int width;
    int height;
    host::IndexedImage previous;  // what the decoder shows after the last frame
};

}  // namespace record
