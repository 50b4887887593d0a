// A frame as the VGA sent it to the monitor, and who receives frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/emu/colour.h"

namespace emu {

// A VGA monitor showed every mode across the same 4:3 face, whatever the
// frame's pixel count: 320x200 in mode 13h, 640x400 in text.
constexpr int kMonitorAspectWidth = 4;
constexpr int kMonitorAspectHeight = 3;

struct Frame {
    uint64_t number = 0;   // frames since power-on
    uint64_t startNs = 0;  // machine time at which the beam began it
    uint64_t endNs = 0;    // and finished its last shown line
    uint8_t mode = 0;      // BIOS video mode at the start of the frame
    int width = 0;         // 320x200 in mode 13h; 8 pixels a column by 400 lines in text modes
    int height = 0;
    // What the monitor showed, 8 bits a component, row by row. Each row
    // shows the DAC as it was when the beam passed that row. Empty when the
    // machine was set up without it (MachineConfig::frameRgb).
    std::vector<uint8_t> rgb;
    // The same pixels packed 0RGB, one uint32_t each (MonitorColour, colour.h):
    // the form the window draws.
    std::vector<uint32_t> pixels;
    // The colour index of each pixel (the DAC entry it went through).
    std::vector<uint8_t> indices;
    // The DAC as it was when the beam reached the first row.
    std::array<DacEntry, 256> dac{};
    // True when the DAC changed while the frame was being scanned, so that
    // its rows show more than one palette.
    bool paletteChangedDuringFrame = false;
    // False when the frame is the frame before's again, pixel for pixel and
    // index for index; true when some pixel or colour index differs (or the
    // size did).
    bool changed = true;
    // One mark a row (height of them): 1 where the row's pixels differ from
    // the frame before's, every row when the size changed.
    std::vector<uint8_t> rowChanged;
    // True when every pixel shows one colour, `colour` (0RGB).
    bool oneColour = false;
    uint32_t colour = 0;

    // Pixel(x, y) reads rgb, Row(y) pixels.
    const uint8_t* Pixel(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    const uint32_t* Row(int y) const { return &pixels[size_t(y) * width]; }
};

// The program that shows the show: it is handed each frame as the beam
// finishes it (at the end of the frame's last shown line), after the
// clock has let wall time catch up with it if it changed, and before the
// keys typed up to that moment reach the keyboard. The frame is valid
// during the call. Returning false ends the run there.
struct Display {
    virtual ~Display() = default;
    virtual bool FrameDone(const Frame& frame) = 0;
};

// For runs that want only the program's end: takes every frame, looks at
// none.
struct NoDisplay : Display {
    bool FrameDone(const Frame&) override { return true; }
};

}  // namespace emu
