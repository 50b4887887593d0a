// The VGA's scanout: turns video memory and the DAC into frames, a band of
// lines at a time as the beam passes, so that a change made in mid-frame
// shows only in the rows the beam has yet to reach.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/emu/frame.h"
#include "platform/emu/machine/inside.h"
#include "platform/emu/machine/memory.h"

namespace emu {

struct Vga;

struct Scanout {
    enum class Layout : uint8_t { Blank, Graphics256, Text };

    Frame frame;
    bool keepRgb = true;  // frame.rgb made besides frame.pixels (else left empty)
    Layout layout = Layout::Blank;
    uint32_t linesPerSlice = kDefaultLinesPerSlice;  // beam lines per band of output rows
    uint32_t slices = 0;                             // bands in a frame
    uint32_t rowsPerSlice = 0;                       // output rows in a band
    uint64_t dacVersionAtFirstSlice = 0;
    // The change count (video memory and DAC writes) when each band was
    // last sampled; a band whose count still holds is the same as in the
    // previous frame.
    std::vector<uint64_t> sliceVersion;
    // For each output row: the DAC's colourChanges when the row was last
    // drawn (a mode 13h row whose indices are the same again and whose
    // colours have not changed since is the same row), and its colour when
    // it has only one, else kMixedRow.
    std::vector<uint64_t> rowColourVersion;
    std::vector<uint64_t> rowColour;

    static constexpr uint32_t kDefaultLinesPerSlice = 16;
    static constexpr uint64_t kNeverSampled = ~uint64_t{0};
    static constexpr uint64_t kMixedRow = ~uint64_t{0};

    // At line 0: picks the layout for the frame from the current mode.
    void BeginFrame(const Vga& vga, const Memory& memory, uint64_t number, uint64_t startNs);
    // At the first line of band `slice`; `videoWrites` counts every change
    // of video memory so far.
    void SampleSlice(const Vga& vga, const Memory& memory, uint64_t videoWrites, uint32_t slice);
    // After the last band: whether the frame is of one colour.
    void EndFrame(uint64_t endNs);

    // The whole screen as the beam would draw it at `nowNs`, in the forms
    // vga.scanout makes.
    static Frame Snapshot(const Vga& vga, const Memory& memory, uint64_t nowNs);

private:
    void SampleGraphicsRow(const Vga& vga, const Memory& memory, uint32_t row);
    void SampleTextRow(const Vga& vga, const Memory& memory, uint32_t textRow);
    // Row `y` of the output has been drawn anew; `differs` when its pixels
    // are not those of the frame before.
    void RowDrawn(uint32_t y, bool differs, uint64_t colour);
    void SetLayout(Layout newLayout, int width, int height, uint32_t lines, uint32_t rows);
};

}  // namespace emu
