#include "platform/emu/scanout.h"

#include <algorithm>

#include "platform/bios_data_area.h"
#include "platform/emu/beam.h"
#include "platform/emu/vga_adapter.h"
#include "platform/emu/mode_table.h"

namespace emu {

namespace {

constexpr uint32_t kGraphicsLinesPerRow = 2;  // mode 13h scans each row twice
constexpr uint32_t kTextCellWidth = 8;

void PutRgb(std::vector<uint8_t>& rgb, size_t pixel, const std::array<uint8_t, 3>& levels) {
    rgb[pixel * 3 + 0] = levels[0];
    rgb[pixel * 3 + 1] = levels[1];
    rgb[pixel * 3 + 2] = levels[2];
}

}  // namespace

void Scanout::SetLayout(Layout newLayout, int width, int height, uint32_t lines, uint32_t rows) {
    if (newLayout == layout && width == frame.width && height == frame.height &&
        lines == linesPerSlice) {
        return;
    }
    layout = newLayout;
    frame.width = width;
    frame.height = height;
    frame.changed = true;
    frame.rgb.assign(size_t(width) * height * 3, 0);
    frame.indices.assign(size_t(width) * height, 0);
    linesPerSlice = lines;
    rowsPerSlice = rows;
    slices = kVisibleLines / lines;
    sliceVersion.assign(slices, kNeverSampled);
}

void Scanout::BeginFrame(const Vga& vga, const Memory& memory, uint64_t number, uint64_t startNs) {
    frame.number = number;
    frame.startNs = startNs;
    frame.mode = VideoModeIn(memory);
    frame.paletteChangedDuringFrame = false;
    frame.changed = false;
    if (frame.mode == kMode13h) {
        SetLayout(Layout::Graphics256, 320, 200, kGraphicsLinesPerRow, 1);
    } else if (IsTextMode(frame.mode)) {
        uint32_t height = vga.crtc.CharacterHeight() == 8 ? 8 : 16;
        // The width is the CRT controller's, as on the monitor: the BIOS data
        // area's column count is the program's to write.
        uint16_t columns = vga.crtc.TextColumns();
        SetLayout(Layout::Text, int(columns * kTextCellWidth), int(kVisibleLines), height, height);
    } else {
        // Planar and CGA modes are not drawn: the program only ever leaves them.
        SetLayout(Layout::Blank, 320, 200, kDefaultLinesPerSlice, 200 / (kVisibleLines / kDefaultLinesPerSlice));
    }
}

void Scanout::SampleSlice(const Vga& vga, const Memory& memory, uint64_t videoWrites, uint32_t slice) {
    if (slice >= slices) return;
    if (slice == 0) {
        frame.dac = vga.dac.entries;
        dacVersionAtFirstSlice = vga.dacWrites;
    } else if (vga.dacWrites != dacVersionAtFirstSlice) {
        frame.paletteChangedDuringFrame = true;
    }
    uint64_t version = videoWrites + vga.dacWrites;
    if (sliceVersion[slice] == version) return;  // unchanged since the last frame
    sliceVersion[slice] = version;
    frame.changed = true;
    UpdateMonitorLevels(vga);
    switch (layout) {
        case Layout::Graphics256:
            SampleGraphicsRow(memory, slice);
            break;
        case Layout::Text:
            SampleTextRow(vga, memory, slice);
            break;
        case Layout::Blank:
            break;
    }
}

Frame Scanout::Snapshot(const Vga& vga, const Memory& memory, uint64_t nowNs) {
    Scanout scanout;
    scanout.BeginFrame(vga, memory, 0, nowNs);
    for (uint32_t slice = 0; slice < scanout.slices; ++slice) scanout.SampleSlice(vga, memory, 0, slice);
    return scanout.frame;
}

void Scanout::UpdateMonitorLevels(const Vga& vga) {
    if (monitorLevelsVersion == vga.dacWrites) return;
    monitorLevelsVersion = vga.dacWrites;
    for (size_t i = 0; i < 256; ++i) {
        const DacEntry& entry = vga.dac.entries[i];
        monitorLevels[i] = {DacTo8Bit(entry[0]), DacTo8Bit(entry[1]), DacTo8Bit(entry[2])};
    }
}

void Scanout::SampleGraphicsRow(const Memory& memory, uint32_t row) {
    const size_t first = size_t(row) * 320;
    const uint8_t* source = memory.bytes.data() + kGraphicsMemory + first;
    std::copy(source, source + 320, frame.indices.data() + first);
    uint8_t* out = frame.rgb.data() + first * 3;
    for (size_t x = 0; x < 320; ++x, out += 3) {
        const std::array<uint8_t, 3>& levels = monitorLevels[source[x]];
        out[0] = levels[0];
        out[1] = levels[1];
        out[2] = levels[2];
    }
}

void Scanout::SampleTextRow(const Vga& vga, const Memory& memory, uint32_t textRow) {
    const uint32_t height = rowsPerSlice;
    // The character height is the CRT controller's, which a program can
    // set apart from the font: scan lines past the loaded glyph are blank,
    // as the rest of the character's slot in font memory.
    const uint32_t glyphHeight = vga.textFontHeight;
    const uint32_t columns = uint32_t(frame.width) / kTextCellWidth;
    const uint32_t page = memory.ReadWord(LinearAddress(kBiosDataSegment, kBdaPageStart));
    const uint32_t base = TextMemoryFor(VideoModeIn(memory));
    for (uint32_t column = 0; column < columns; ++column) {
        uint32_t cell = base + (page + (textRow * columns + column) * 2) % kTextMemoryBytes;
        uint8_t ch = memory.bytes[cell];
        uint8_t attribute = memory.bytes[cell + 1];
        // Bit 7 of the attribute blinks; it is shown steady here.
        uint8_t foreground = vga.attributePalette[attribute & 0x0F];
        uint8_t background = vga.attributePalette[(attribute >> 4) & 0x07];
        for (uint32_t line = 0; line < height; ++line) {
            uint8_t bits = line < glyphHeight ? vga.textFont[ch * glyphHeight + line] : 0;
            size_t pixel = size_t(textRow * height + line) * frame.width + column * kTextCellWidth;
            for (uint32_t x = 0; x < kTextCellWidth; ++x, ++pixel) {
                uint8_t index = (bits & (0x80 >> x)) ? foreground : background;
                frame.indices[pixel] = index;
                PutRgb(frame.rgb, pixel, monitorLevels[index]);
            }
        }
    }
}

}  // namespace emu
