// The VGA's scanout: turns video memory and the DAC into frames, a band of
// lines at a time as the beam passes, so that a change made in mid-frame
// shows only in the rows the beam has yet to reach.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/emu/frame.h"
#include "platform/emu/memory.h"

namespace emu {

struct Vga;

struct Scanout {
    enum class Layout : uint8_t { Blank, Graphics256, Text };

    Frame frame;
    Layout layout = Layout::Blank;
    uint32_t linesPerSlice = kDefaultLinesPerSlice;  // beam lines per band of output rows
    uint32_t slices = 0;                            // bands in a frame
    uint32_t rowsPerSlice = 0;                      // output rows in a band
    uint64_t dacVersionAtFirstSlice = 0;
    // The change count (video memory and DAC writes) when each band was
    // last sampled; a band whose count still holds is the same as in the
    // previous frame.
    std::vector<uint64_t> sliceVersion;
    // The DAC in 8-bit levels, remade when the DAC has been written.
    std::array<std::array<uint8_t, 3>, 256> monitorLevels{};
    uint64_t monitorLevelsVersion = kNeverSampled;

    static constexpr uint32_t kDefaultLinesPerSlice = 16;
    static constexpr uint64_t kNeverSampled = ~uint64_t{0};

    // At line 0: picks the layout for the frame from the current mode.
    void BeginFrame(const Vga& vga, const Memory& memory, uint64_t number, uint64_t startNs);
    // At the first line of band `slice`; `videoWrites` counts every change
    // of video memory so far.
    void SampleSlice(const Vga& vga, const Memory& memory, uint64_t videoWrites, uint32_t slice);

    // The whole screen as the beam would draw it at `nowNs`.
    static Frame Snapshot(const Vga& vga, const Memory& memory, uint64_t nowNs);

private:
    void SampleGraphicsRow(const Memory& memory, uint32_t row);
    void SampleTextRow(const Vga& vga, const Memory& memory, uint32_t textRow);
    void UpdateMonitorLevels(const Vga& vga);
    void SetLayout(Layout newLayout, int width, int height, uint32_t lines, uint32_t rows);
};

}  // namespace emu
