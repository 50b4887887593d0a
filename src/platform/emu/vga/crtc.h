// The VGA's CRT controller, as far as the BIOS and the show use it: the
// characters a text row shows, the character height and the cursor
// location. Index at 3D4h (3B4h mono),
// data at 3D5h (3B5h).
#pragma once

#include <array>
#include <cstdint>

#include "platform/emu/machine/inside.h"
#include "platform/vga_ports.h"

namespace emu {

constexpr uint8_t kCrtcHorizontalDisplayEnd = 0x01;  // text: characters a row shows - 1
constexpr uint8_t kCrtcMaxScanLine = 0x09;           // low five bits: character height - 1
constexpr uint8_t kCrtcCursorHigh = 0x0E;
constexpr uint8_t kCrtcCursorLow = 0x0F;

struct Crtc {
    std::array<uint8_t, 0x19> registers{};
    uint8_t index = 0;

    void WriteIndex(uint8_t value) { index = value; }
    void WriteData(uint8_t value) {
        if (index < registers.size()) registers[index] = value;
    }
    uint8_t ReadData() const { return index < registers.size() ? registers[index] : 0xFF; }

    uint16_t TextColumns() const { return static_cast<uint16_t>(registers[kCrtcHorizontalDisplayEnd] + 1); }
    uint8_t CharacterHeight() const { return (registers[kCrtcMaxScanLine] & 0x1F) + 1; }
    uint16_t CursorLocation() const {
        return static_cast<uint16_t>(registers[kCrtcCursorHigh] << 8 | registers[kCrtcCursorLow]);
    }
    void SetCursorLocation(uint16_t location) {
        registers[kCrtcCursorHigh] = static_cast<uint8_t>(location >> 8);
        registers[kCrtcCursorLow] = static_cast<uint8_t>(location);
    }
};

}  // namespace emu
