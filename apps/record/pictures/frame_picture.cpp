#include "pictures/frame_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/video_modes.h"

namespace record {

namespace {

constexpr int kPaletteEntries = 256;
constexpr uint32_t kNoEntry = ~uint32_t{0};

uint32_t Rgb(const uint8_t* pixel) { return uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2]; }

std::vector<std::array<uint8_t, 3>> PaletteOfDac(const std::array<emu::DacEntry, 256>& dac) {
    std::vector<std::array<uint8_t, 3>> palette(kPaletteEntries);
    for (int i = 0; i < kPaletteEntries; ++i) {
        palette[size_t(i)] = {emu::DacTo8Bit(dac[size_t(i)][0]), emu::DacTo8Bit(dac[size_t(i)][1]),
                              emu::DacTo8Bit(dac[size_t(i)][2])};
    }
    return palette;
}

// A small open-addressing table from colour to palette entry: a frame has
// at most a few hundred colours, so this stays in the cache.
class ColourTable {
public:
    // The entry of `colour`, added if new; kNoEntry once the table is full.
    uint32_t EntryOf(uint32_t colour, std::vector<std::array<uint8_t, 3>>& palette) {
        size_t slot = (colour * 2654435761u) >> (32 - kSlotBits);
        while (true) {
            if (entries[slot] == kNoEntry) {
                if (palette.size() == kPaletteEntries) return kNoEntry;
                colours[slot] = colour;
                entries[slot] = uint32_t(palette.size());
                palette.push_back({uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
                return entries[slot];
            }
            if (colours[slot] == colour) return entries[slot];
            slot = (slot + 1) & (kSlots - 1);
        }
    }

private:
    static constexpr int kSlotBits = 10;  // 1024 slots for at most 256 colours
    static constexpr size_t kSlots = size_t{1} << kSlotBits;
    std::array<uint32_t, kSlots> colours{};
    std::array<uint32_t, kSlots> entries = [] {
        std::array<uint32_t, kSlots> empty;
        empty.fill(kNoEntry);
        return empty;
    }();
};

}  // namespace

bool IsShowPicture(const emu::Frame& frame) {
    return frame.mode == kMode13h && frame.width == 320 && frame.height == 200;
}

host::IndexedImage PictureOf(const emu::Frame& frame) {
    host::IndexedImage image;
    image.width = frame.width;
    image.height = frame.height;
    if (frame.paletteChangedDuringFrame) {
        const size_t pixels = size_t(frame.width) * frame.height;
        image.indices.resize(pixels);
        ColourTable table;
        bool fits = true;
        for (size_t i = 0; i < pixels && fits; ++i) {
            uint32_t entry = table.EntryOf(Rgb(&frame.rgb[i * 3]), image.palette);
            fits = entry != kNoEntry;
            image.indices[i] = uint8_t(entry);
        }
        if (fits) return image;
        image.palette.clear();
    }
    image.indices = frame.indices;
    image.palette = PaletteOfDac(frame.dac);
    return image;
}

host::IndexedImage Scaled(const host::IndexedImage& image, int across, int down) {
    if (across == 1 && down == 1) return image;
    host::IndexedImage scaled;
    scaled.width = image.width * across;
    scaled.height = image.height * down;
    scaled.palette = image.palette;
    scaled.indices.resize(size_t(scaled.width) * scaled.height);
    uint8_t* out = scaled.indices.data();
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = &image.indices[size_t(y) * image.width];
        uint8_t* row = out;
        for (int x = 0; x < image.width; ++x, row += across) std::memset(row, in[x], size_t(across));
        out += scaled.width;
        for (int copy = 1; copy < down; ++copy, out += scaled.width)
            std::memcpy(out, out - scaled.width, size_t(scaled.width));
    }
    return scaled;
}

void AppendScaledRgb(const emu::Frame& frame, int across, int down, std::vector<uint8_t>& out) {
    const size_t rowBytes = size_t(frame.width) * across * 3;
    size_t at = out.size();
    out.resize(at + rowBytes * frame.height * down);
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* in = &frame.rgb[size_t(y) * frame.width * 3];
        uint8_t* row = &out[at];
        for (int x = 0; x < frame.width; ++x, in += 3) {
            for (int copy = 0; copy < across; ++copy, row += 3) std::memcpy(row, in, 3);
        }
        for (int copy = 1; copy < down; ++copy) std::memcpy(&out[at + rowBytes * copy], &out[at], rowBytes);
        at += rowBytes * down;
    }
}

bool SameColours(const emu::Frame& a, const emu::Frame& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

FramePalette PaletteOf(const emu::Frame& frame) { return {frame.dac, frame.paletteChangedDuringFrame}; }

bool RepeatsPicture(const emu::Frame& frame, const FramePalette& before) {
    return !frame.changed && frame.dac == before.dac && frame.paletteChangedDuringFrame == before.changedDuringFrame;
}

}  // namespace record
