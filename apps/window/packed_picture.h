// A frame's picture as the window draws it: one 32-bit pixel a dot, 0RGB
// (SDL's RGB888, X's usual 24-bit visual), with a note of which rows
// changed since the picture before. Made on the show's thread, where the
// frame is fresh in the cache, and handed to the window whole.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/emu/frame.h"

namespace window {

// 0RGB: red in bits 16 to 23, green 8 to 15, blue 0 to 7.
constexpr uint32_t PackRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

struct PackedPicture {
    int width = 0;
    int height = 0;
    uint8_t mode = 0;              // the BIOS video mode the frame was in
    uint64_t frameNumber = 0;      // the frame's number since power-on
    std::vector<uint32_t> pixels;  // width * height, row by row
    std::vector<bool> rowChanged;  // height: differs from the picture before

    // Takes `frame`'s picture, marking the rows that differ from what was
    // here (all of them when the size changed); false when none did.
    bool Pack(const emu::Frame& frame);
    // Adds the changes of a newer picture to this one's, for a picture
    // replaced before anyone drew it: what changed since the last one drawn.
    void TakeChanges(const PackedPicture& newer);
    const uint32_t* Row(int y) const { return &pixels[size_t(y) * width]; }
};

}  // namespace window
