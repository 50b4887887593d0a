// An animated GIF read back with giflib, frame by frame as a browser
// shows it: each image painted over the picture so far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

namespace test {

class DecodedGif {
public:
    explicit DecodedGif(const std::string& path);  // throws when giflib cannot read it
    ~DecodedGif();
    DecodedGif(const DecodedGif&) = delete;
    DecodedGif& operator=(const DecodedGif&) = delete;

    int Width() const;
    int Height() const;
    size_t FrameCount() const;
    uint32_t DelayCs(size_t frame) const;
    bool LoopsForever() const;                 // a NETSCAPE2.0 loop count of 0
    int LocalColourCount(size_t frame) const;  // 0: the frame has no table of its own
    bool HasGlobalColourTable() const;

    // Paints frame `frame` over `rgb` (Width x Height, 3 bytes a pixel).
    void PaintFrame(size_t frame, std::vector<uint8_t>& rgb) const;

private:
    GifFileType* gif = nullptr;
};

}  // namespace test
