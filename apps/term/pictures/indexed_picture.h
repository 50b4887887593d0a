// A frame as the image modes send it: colour indices and the palette they
// go through, 8 bits a component.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/emu/frame.h"

namespace term {

using Rgb = std::array<uint8_t, 3>;

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // width * height, row by row
    std::array<Rgb, 256> palette{};
    std::array<bool, 256> used{};  // the entries some pixel goes through
};

// The frame's pixels through the DAC of its first row. When the program
// changed the DAC during the frame, its rows show more than one palette:
// the palette is then made of the colours the monitor showed, up to 256
// (past that, the rest go through the first row's DAC).
IndexedPicture PictureOf(const emu::Frame& frame);

}  // namespace term
