// A frame as the VGA sent it to the monitor, and who receives frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dac.h"

namespace emu {

struct Frame {
    uint64_t number = 0;   // frames since power-on
    uint64_t startNs = 0;  // machine time at which the beam began it
    uint8_t mode = 0;      // BIOS video mode at the start of the frame
    int width = 0;         // 320x200 in mode 13h; 8 pixels a column by 400 lines in text modes
    int height = 0;
    // What the monitor showed, 8 bits a component, row by row. Each row
    // shows the DAC as it was when the beam passed that row.
    std::vector<uint8_t> rgb;
    // The colour index of each pixel (the DAC entry it went through).
    std::vector<uint8_t> indices;
    // The DAC as it was when the beam reached the first row.
    std::array<DacEntry, 256> dac{};
    // True when the DAC changed while the frame was being scanned, so that
    // its rows show more than one palette.
    bool paletteChangedDuringFrame = false;

    const uint8_t* Pixel(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// Receives each frame when the beam has scanned it, on the thread that
// runs the machine. The frame is only valid during the call.
struct FrameSink {
    virtual ~FrameSink() = default;
    virtual void FrameDone(const Frame& frame) = 0;
};

}  // namespace emu
