// Reading back what the picture modes send, independently of the
// encoders: sixel images into pixels, kitty and iTerm2 payloads into PNG
// images, character modes into cells through libvterm.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace termtest {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::vector<bool> set;  // pixels some sixel drew
    const uint8_t* Pixel(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// The first sixel image in `bytes` (DCS q ... ST), each colour register's
// percentages turned into 8-bit levels as a VT340 shows them.
std::optional<RgbImage> DecodeSixel(const std::string& bytes);

struct ImagePayload {
    std::string png;  // the decoded file
    int columns = 0;
    int rows = 0;
};
std::optional<ImagePayload> DecodeKitty(const std::string& bytes);
std::optional<ImagePayload> DecodeIterm(const std::string& bytes);
std::string DecodeBase64(const std::string& text);

// A PNG read back through libpng into RGB.
RgbImage ReadPng(const std::string& png);

// A terminal's screen after the bytes, through libvterm.
struct ScreenCell {
    uint32_t character = 0;
    bool fgIndexed = false, bgIndexed = false;
    int fgIndex = -1, bgIndex = -1;  // palette indices, bold/blink not applied
    uint32_t fgRgb = 0, bgRgb = 0;   // 0xRRGGBB for direct colours
    bool bold = false, blink = false;
    bool fgDefault = true, bgDefault = true;
};

class VirtualTerminal {
public:
    VirtualTerminal(int columns, int rows);
    ~VirtualTerminal();
    void Feed(const std::string& bytes);
    ScreenCell At(int column, int row) const;

private:
    struct Impl;
    Impl* impl;
};

// Code page 437's block characters as UTF-8, everything else as it is.
std::string Cp437BlocksToUtf8(const std::string& bytes);

}  // namespace termtest
