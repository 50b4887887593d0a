// The colours the character modes can name, and the nearest of them to a
// colour the VGA sent.
#pragma once

#include <array>
#include <cstdint>

namespace term {

using PackedRgb = uint32_t;  // 0xRRGGBB

constexpr PackedRgb Pack(uint8_t r, uint8_t g, uint8_t b) { return PackedRgb(r) << 16 | PackedRgb(g) << 8 | b; }
constexpr uint8_t RedOf(PackedRgb c) { return uint8_t(c >> 16); }
constexpr uint8_t GreenOf(PackedRgb c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(PackedRgb c) { return uint8_t(c); }

// xterm's 256-colour palette past the 16 system colours, whose values each
// terminal sets as it likes and so are never chosen: a 6x6x6 cube
// (16-231) and 24 greys (232-255).
constexpr std::array<uint8_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeFirst = 16;
constexpr int kGreyFirst = 232;
constexpr int kGreys = 24;
constexpr uint8_t GreyLevel(int i) { return uint8_t(8 + 10 * i); }
PackedRgb Xterm256Colour(int index);

// The 16 colours of a PC's text modes, as BBS clients show them, in ANSI
// order (SGR 30-37 and 40-47, bright ones 8-15 through bold or iCE).
constexpr std::array<PackedRgb, 16> kAnsi16 = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

// The nearest (squared distance in RGB) palette colour to `colour`.
uint8_t Nearest256(PackedRgb colour);
uint8_t Nearest16(PackedRgb colour);

}  // namespace term
