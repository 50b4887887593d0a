// Colours as the VGA's DAC holds them and as the monitor shows them.
#pragma once

#include <array>
#include <cstdint>

namespace emu {

using DacEntry = std::array<uint8_t, 3>;  // red, green, blue: 0 to 63

// 6-bit DAC level to the 8-bit level a monitor shows: 0 -> 0, 63 -> 255.
constexpr uint8_t DacTo8Bit(uint8_t level) { return static_cast<uint8_t>((level * 255 + 31) / 63); }

// A colour as the monitor shows it, packed 0RGB: red in bits 16 to 23,
// green 8 to 15, blue 0 to 7 (the layout of SDL's RGB888 and of X's
// usual 24-bit visual, so the programs draw it as it is).
constexpr uint32_t MonitorColour(const DacEntry& entry) {
    return uint32_t{DacTo8Bit(entry[0])} << 16 | uint32_t{DacTo8Bit(entry[1])} << 8 | DacTo8Bit(entry[2]);
}

}  // namespace emu
