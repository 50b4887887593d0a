#include "picture/packed_picture.h"

#include <algorithm>
#include <cstring>

namespace window {

// What Follow needs of a frame or of another picture.
struct PackedPicture::Source {
    int width;
    int height;
    uint8_t mode;
    uint64_t frameNumber;
    const uint32_t* pixels;
    const uint8_t* rowChanged;
    bool oneColour;
    uint32_t colour;
};

void PackedPicture::Follow(const emu::Frame& frame) {
    Follow(Source{frame.width, frame.height, frame.mode, frame.number, frame.pixels.data(), frame.rowChanged.data(),
                  frame.oneColour, frame.colour});
}

void PackedPicture::Follow(const PackedPicture& newer) {
    Follow(Source{newer.width, newer.height, newer.mode, newer.frameNumber, newer.pixels.data(),
                  newer.rowChanged.data(), newer.oneColour, newer.colour});
}

void PackedPicture::Follow(const Source& newer) {
    const bool resized = newer.width != width || newer.height != height;
    if (resized) {
        width = newer.width;
        height = newer.height;
        pixels.assign(size_t(width) * height, 0);
        rowChanged.assign(size_t(height), 1);
    }
    mode = newer.mode;
    frameNumber = newer.frameNumber;
    const bool wasOneColour = oneColour && !resized;
    const uint32_t oldColour = colour;
    oneColour = newer.oneColour;
    colour = newer.colour;
    if (newer.oneColour) {
        if (!wasOneColour || oldColour != newer.colour) std::fill(rowChanged.begin(), rowChanged.end(), 1);
        return;
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &pixels[size_t(y) * width];
        if (resized || newer.rowChanged[y]) {
            std::memcpy(row, newer.pixels + size_t(y) * width, size_t(width) * 4);
            rowChanged[size_t(y)] = 1;
        } else if (wasOneColour) {
            // Unchanged since the picture was all one colour.
            std::fill_n(row, width, oldColour);
        }
    }
}

void PackedPicture::ClearChanges() { std::fill(rowChanged.begin(), rowChanged.end(), 0); }

}  // namespace window
