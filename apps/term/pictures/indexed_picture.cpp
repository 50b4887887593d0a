/*
 * Gives a frame as palette indices for the image modes. A frame with a steady DAC keeps its own
 * indices; one whose palette changed midway is indexed again from its RGB pixels, if 256 entries
 * are enough.
 */
#include "pictures/indexed_picture.h"

#include <unordered_map>

namespace term {

namespace {

void MarkUsed(IndexedPicture& picture) {
    picture.used.fill(false);
    for (uint8_t index : picture.indices) picture.used[index] = true;
}

// Indices for the colours the monitor showed, each new colour a new entry.
bool IndexShownColours(const emu::Frame& frame, IndexedPicture& picture) {
    std::unordered_map<uint32_t, uint8_t> entries;
    size_t count = size_t(frame.width) * frame.height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* rgb = &frame.rgb[i * 3];
        uint32_t key = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
        auto found = entries.find(key);
        if (found == entries.end()) {
            // The 257th colour ends the attempt with indices and palette partly rewritten; the
            // caller must then set both afresh.
            if (entries.size() == 256) return false;
            // Taken before the insertion, so entries are numbered from 0 in order of first
            // appearance.
            uint8_t index = uint8_t(entries.size());
            found = entries.emplace(key, index).first;
            picture.palette[index] = {rgb[0], rgb[1], rgb[2]};
        }
        picture.indices[i] = found->second;
    }
    return true;
}

}  // namespace

IndexedPicture PictureOf(const emu::Frame& frame) {
    IndexedPicture picture;
    picture.width = frame.width;
    picture.height = frame.height;
    // Also gives the vector its size, which IndexShownColours relies on when it writes by
    // position.
    picture.indices = frame.indices;
    if (frame.paletteChangedDuringFrame && IndexShownColours(frame, picture)) {
        MarkUsed(picture);
        return picture;
    }
    // Undoes what a failed IndexShownColours wrote; the loop below likewise replaces all 256
    // palette entries.
    picture.indices = frame.indices;
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) picture.palette[i][c] = emu::DacTo8Bit(frame.dac[i][c]);
    }
    MarkUsed(picture);
    return picture;
}

}  // namespace term
