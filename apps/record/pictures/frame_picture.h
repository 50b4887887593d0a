// A frame of the emulated VGA as one picture with one palette, the way GIF
// and PNG store it, and the nearest-neighbour scaling of pictures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "indexed_png.h"
#include "platform/emu/frame.h"

namespace record {

// The frames the show draws: mode 13h, 320x200. The text screens before
// the show sets its mode and after it restores text mode are not part of
// the picture.
bool IsShowPicture(const emu::Frame& frame);

// The frame's colour indices with its palette, 8 bits a component. When
// the DAC held still while the beam scanned the frame, that is the DAC
// and the frame's indices, all 256 entries. When it changed in mid-frame,
// the rows went through different palettes: the palette is then the
// frame's distinct colours as the monitor showed them. Should there be
// more than 256 of them, the frame falls back to its indices through the
// DAC at its first row, the nearest one picture can come.
host::IndexedImage PictureOf(const emu::Frame& frame);

// Each pixel repeated `across` times in its row and each row `down` times.
host::IndexedImage Scaled(const host::IndexedImage& image, int across, int down);

// The same for a frame's RGB rows, 3 bytes a pixel, appended to `out`.
void AppendScaledRgb(const emu::Frame& frame, int across, int down, std::vector<uint8_t>& out);

// True when the monitor showed the same colours in both frames.
bool SameColours(const emu::Frame& a, const emu::Frame& b);

// What PictureOf reads of a frame besides its pixels and colour indices.
struct FramePalette {
    std::array<emu::DacEntry, 256> dac{};
    bool changedDuringFrame = false;
    bool operator==(const FramePalette&) const = default;
};
FramePalette PaletteOf(const emu::Frame& frame);

// True when `frame` makes the same picture as the frame before it, whose
// palette was `before`: its pixels and indices unchanged (Frame::changed)
// and its palette the same. A recorder then keeps what it made of the
// frame before instead of copying this one.
bool RepeatsPicture(const emu::Frame& frame, const FramePalette& before);

}  // namespace record
