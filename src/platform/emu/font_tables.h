// The shape of the video BIOS's ROM font tables, code page 437: 256 glyphs
// each, one byte per pixel row, top row first, bit 7 the leftmost pixel.
// Glyph n starts at byte n * 8 of the 8x8 table and n * 16 of the 8x16
// table. A host may load its own (MachineConfig's fonts).
#pragma once

#include <array>
#include <cstdint>

namespace emu {

constexpr uint32_t kFont8x8Bytes = 2048;   // 256 glyphs of 8 rows
constexpr uint32_t kFont8x16Bytes = 4096;  // 256 glyphs of 16 rows

using Font8x8 = std::array<uint8_t, kFont8x8Bytes>;
using Font8x16 = std::array<uint8_t, kFont8x16Bytes>;

}  // namespace emu
