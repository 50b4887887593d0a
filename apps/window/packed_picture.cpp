#include "packed_picture.h"

namespace window {

bool PackedPicture::Pack(const emu::Frame& frame) {
    mode = frame.mode;
    frameNumber = frame.number;
    bool resized = frame.width != width || frame.height != height;
    if (resized) {
        width = frame.width;
        height = frame.height;
        pixels.assign(size_t(width) * height, 0);
    }
    rowChanged.assign(size_t(height), resized);
    bool anyChanged = resized;
    const uint8_t* rgb = frame.rgb.data();
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &pixels[size_t(y) * width];
        uint32_t differences = 0;
        for (int x = 0; x < width; ++x, rgb += 3) {
            uint32_t pixel = PackRgb(rgb[0], rgb[1], rgb[2]);
            differences |= row[x] ^ pixel;
            row[x] = pixel;
        }
        if (differences) {
            rowChanged[y] = true;
            anyChanged = true;
        }
    }
    return anyChanged;
}

void PackedPicture::TakeChanges(const PackedPicture& newer) {
    bool resized = newer.width != width || newer.height != height;
    std::vector<bool> changed = newer.rowChanged;
    if (!resized) {
        for (size_t y = 0; y < changed.size(); ++y) changed[y] = changed[y] || rowChanged[y];
    }
    width = newer.width;
    height = newer.height;
    mode = newer.mode;
    frameNumber = newer.frameNumber;
    pixels = newer.pixels;
    rowChanged = std::move(changed);
}

}  // namespace window
