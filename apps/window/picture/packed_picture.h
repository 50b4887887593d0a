// A frame's picture as the window draws it: one 32-bit pixel a dot, 0RGB
// (SDL's RGB888, X's usual 24-bit visual), as the emulated VGA's scanout
// makes it, with a mark on each row that changed since the picture was
// last drawn. A picture follows the frames by copying only their changed
// rows, and a frame of one colour by noting the colour, so nothing is
// repacked and no whole picture is copied or filled while the show holds
// or fades its pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/emu/frame.h"

namespace window {

struct PackedPicture {
    int width = 0;
    int height = 0;
    uint8_t mode = 0;          // the BIOS video mode the frame was in
    uint64_t frameNumber = 0;  // the frame's number since power-on
    // width * height, row by row; while oneColour, what they hold is not
    // the picture: every pixel is `colour`.
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> rowChanged;  // height: 1 where the row changed since ClearChanges
    bool oneColour = false;
    uint32_t colour = 0;

    // Brings the picture up to `frame`, the frame after the one it last
    // followed (the first time, or after a size change, any frame): the
    // rows the frame marks changed are copied and marked here as well.
    void Follow(const emu::Frame& frame);
    // The same from a picture that followed the frames further.
    void Follow(const PackedPicture& newer);
    void ClearChanges();
    // Row `y` of a picture of more than one colour.
    const uint32_t* Row(int y) const { return &pixels[size_t(y) * width]; }

private:
    struct Source;
    void Follow(const Source& newer);
};

}  // namespace window
