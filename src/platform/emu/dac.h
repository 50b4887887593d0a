// The VGA's DAC: 256 palette entries of 6-bit red, green and blue, reached
// through its three ports (vga_ports.h).
#pragma once

#include <array>
#include <cstdint>

#include "platform/vga_ports.h"

namespace emu {


using DacEntry = std::array<uint8_t, 3>;  // red, green, blue: 0 to 63

struct Dac {
    std::array<DacEntry, 256> entries{};
    uint8_t writeIndex = 0;
    uint8_t writeComponent = 0;
    uint8_t readIndex = 0;
    uint8_t readComponent = 0;
    bool readMode = false;  // the last address written was the read address

    void Write(uint16_t port, uint8_t value);
    uint8_t Read(uint16_t port);
};

// 6-bit DAC level to the 8-bit level a monitor shows: 0 -> 0, 63 -> 255.
constexpr uint8_t DacTo8Bit(uint8_t level) {
    return static_cast<uint8_t>((level * 255 + 31) / 63);
}

// The palettes the video BIOS loads at a mode set.
void LoadDefault256ColourPalette(Dac& dac);  // mode 13h
void LoadDefault64ColourPalette(Dac& dac);   // text and 16-colour modes

}  // namespace emu
