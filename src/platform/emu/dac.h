// The VGA's DAC: 256 palette entries of 6-bit red, green and blue, reached
// through its three ports (vga_ports.h).
#pragma once

#include <array>
#include <cstdint>

#include "platform/vga_ports.h"

namespace emu {


using DacEntry = std::array<uint8_t, 3>;  // red, green, blue: 0 to 63

// 6-bit DAC level to the 8-bit level a monitor shows: 0 -> 0, 63 -> 255.
constexpr uint8_t DacTo8Bit(uint8_t level) {
    return static_cast<uint8_t>((level * 255 + 31) / 63);
}

// A colour as the monitor shows it, packed 0RGB: red in bits 16 to 23,
// green 8 to 15, blue 0 to 7 (the layout of SDL's RGB888 and of X's
// usual 24-bit visual, so the programs draw it as it is).
constexpr uint32_t MonitorColour(const DacEntry& entry) {
    return uint32_t{DacTo8Bit(entry[0])} << 16 | uint32_t{DacTo8Bit(entry[1])} << 8 |
           DacTo8Bit(entry[2]);
}

struct Dac {
    std::array<DacEntry, 256> entries{};
    // Each entry as MonitorColour gives it, kept in step with `entries`.
    std::array<uint32_t, 256> colours{};
    uint64_t colourChanges = 0;  // changes of `colours` since power-on
    uint8_t writeIndex = 0;
    uint8_t writeComponent = 0;
    uint8_t readIndex = 0;
    uint8_t readComponent = 0;
    bool readMode = false;  // the last address written was the read address

    void Write(uint16_t port, uint8_t value);
    uint8_t Read(uint16_t port);
    // After `entries` changed other than through the ports (the BIOS).
    void UpdateColours();

private:
    void UpdateColour(uint8_t index);
};

// The palettes the video BIOS loads at a mode set.
void LoadDefault256ColourPalette(Dac& dac);  // mode 13h
void LoadDefault64ColourPalette(Dac& dac);   // text and 16-colour modes

}  // namespace emu
