#include "platform/emu/vga/dac.h"

namespace emu {

namespace {
constexpr uint8_t kComponentMask = 0x3F;  // the DAC keeps six bits
}

void Dac::Write(uint16_t port, uint8_t value) {
    switch (port) {
    case kDacReadAddressPort:
        readIndex = value;
        readComponent = 0;
        readMode = true;
        break;
    case kDacWriteAddressPort:
        writeIndex = value;
        writeComponent = 0;
        readMode = false;
        break;
    case kDacDataPort:
        entries[writeIndex][writeComponent] = value & kComponentMask;
        UpdateColour(writeIndex);
        if (++writeComponent == 3) {
            writeComponent = 0;
            ++writeIndex;  // the address advances after blue
        }
        break;
    }
}

void Dac::UpdateColour(uint8_t index) {
    uint32_t colour = MonitorColour(entries[index]);
    if (colours[index] == colour) return;
    colours[index] = colour;
    ++colourChanges;
}

void Dac::UpdateColours() {
    for (int i = 0; i < 256; ++i) UpdateColour(uint8_t(i));
}

uint8_t Dac::Read(uint16_t port) {
    switch (port) {
    case kDacReadAddressPort: return readMode ? 0x03 : 0x00;  // DAC state register
    case kDacWriteAddressPort: return writeIndex;
    case kDacDataPort: {
        uint8_t value = entries[readIndex][readComponent];
        if (++readComponent == 3) {
            readComponent = 0;
            ++readIndex;
        }
        return value;
    }
    }
    return 0xFF;
}

void LoadDefault64ColourPalette(Dac& dac) {
    // The EGA colour set: bits 0 to 2 are blue, green and red at 2/3
    // intensity, bits 3 to 5 the same at 1/3.
    for (int i = 0; i < 64; ++i) {
        auto level = [i](int high, int low) {
            return static_cast<uint8_t>(((i >> high) & 1) * 42 + ((i >> low) & 1) * 21);
        };
        dac.entries[i] = {level(2, 5), level(1, 4), level(0, 3)};
    }
    dac.UpdateColours();
}

void LoadDefault256ColourPalette(Dac& dac) {
    // Entries 0 to 15: the sixteen text colours.
    static constexpr DacEntry kTextColours[16] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    // Entries 16 to 31: a grey ramp.
    static constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    // Entries 32 to 247: nine rings of 24 hues, three brightnesses at three
    // saturations each. A ring walks blue, magenta, red, yellow, green,
    // cyan and back, in steps of the five levels given here (lowest first).
    static constexpr uint8_t kRingLevels[9][5] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28}, {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    // Which level each component takes at each of the 24 steps of a ring.
    static constexpr uint8_t kRingSteps[24][3] = {
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
        {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
        {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    };
    for (int i = 0; i < 16; ++i) dac.entries[i] = kTextColours[i];
    for (int i = 0; i < 16; ++i) dac.entries[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
    int index = 32;
    for (const auto& levels : kRingLevels) {
        for (const auto& step : kRingSteps) {
            dac.entries[index++] = {levels[step[0]], levels[step[1]], levels[step[2]]};
        }
    }
    while (index < 256) dac.entries[index++] = {0, 0, 0};  // 248 to 255: black
    dac.UpdateColours();
}

}  // namespace emu
