// The VGA adapter as the emulated PC holds it: the DAC, the CRT
// controller, the attribute controller's palette, the font the text modes
// draw with, and the scanout that turns video memory into frames. The
// video BIOS programs it; ports 3C7h to 3C9h and 3D4h/3D5h reach it; the
// scanout reads it together with video memory and knows nothing else of
// the machine.
#pragma once

#include <array>
#include <cstdint>

#include "platform/emu/machine/inside.h"
#include "platform/emu/vga/crtc.h"
#include "platform/emu/vga/dac.h"
#include "platform/emu/vga/scanout.h"

namespace emu {

struct Vga {
    Dac dac;
    uint64_t dacWrites = 0;  // data-port writes since power-on
    Crtc crtc;
    std::array<uint8_t, 16> attributePalette{};  // text colour -> DAC entry
    const uint8_t* textFont = nullptr;           // glyphs the text scanout draws
    uint32_t textFontHeight = 0;                 // bytes a glyph of textFont
    Scanout scanout;
};

}  // namespace emu
