// The VGA's DAC: 256 palette entries of 6-bit red, green and blue, reached
// through its three ports (vga_ports.h).
#pragma once

#include <array>
#include <cstdint>

#include "platform/emu/colour.h"
#include "platform/emu/machine/inside.h"
#include "platform/vga_ports.h"

namespace emu {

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
