// The VGA's DAC: 256 palette entries of 6-bit red, green and blue, reached
// through ports 3C7h (read address), 3C8h (write address) and 3C9h (data).
#pragma once

#include <array>
#include <cstdint>

namespace emu {

constexpr uint16_t kDacReadAddressPort = 0x3C7;
constexpr uint16_t kDacWriteAddressPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;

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
