#include "scanout.h"

#include <algorithm>

#include "beam.h"
#include "machine.h"
#include "platform/bios_data_area.h"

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
    frame.rgb.assign(size_t(width) * height * 3, 0);
    frame.indices.assign(size_t(width) * height, 0);
    linesPerSlice = lines;
    rowsPerSlice = rows;
    slices = kVisibleLines / lines;
    sliceVersion.assign(slices, kNeverSampled);
}

void Scanout::BeginFrame(const Machine& machine, uint64_t number, uint64_t startNs) {
    frame.number = number;
    frame.startNs = startNs;
    frame.mode = machine.VideoMode();
    frame.paletteChangedDuringFrame = false;
    if (frame.mode == 0x13) {
        SetLayout(Layout::Graphics256, 320, 200, kGraphicsLinesPerRow, 1);
    } else if (frame.mode <= 3 || frame.mode == 7) {
        uint32_t height = machine.crtc.CharacterHeight() == 8 ? 8 : 16;
        // The width is the CRT controller's, as on the monitor: the BIOS data
        // area's column count is the program's to write.
        uint16_t columns = machine.crtc.TextColumns();
        SetLayout(Layout::Text, int(columns * kTextCellWidth), int(kVisibleLines), height, height);
    } else {
        // Planar and CGA modes are not drawn: the program only ever leaves them.
        SetLayout(Layout::Blank, 320, 200, kDefaultLinesPerSlice, 200 / (kVisibleLines / kDefaultLinesPerSlice));
    }
}

void Scanout::SampleSlice(const Machine& machine, uint32_t slice) {
    if (slice >= slices) return;
    if (slice == 0) {
        frame.dac = machine.dac.entries;
        dacVersionAtFirstSlice = machine.dacWrites;
    } else if (machine.dacWrites != dacVersionAtFirstSlice) {
        frame.paletteChangedDuringFrame = true;
    }
    uint64_t version = machine.time.videoWrites + machine.dacWrites;
    if (sliceVersion[slice] == version) return;  // unchanged since the last frame
    sliceVersion[slice] = version;
    UpdateMonitorLevels(machine);
    switch (layout) {
        case Layout::Graphics256:
            SampleGraphicsRow(machine, slice);
            break;
        case Layout::Text:
            SampleTextRow(machine, slice);
            break;
        case Layout::Blank:
            break;
    }
}

void Scanout::UpdateMonitorLevels(const Machine& machine) {
    if (monitorLevelsVersion == machine.dacWrites) return;
    monitorLevelsVersion = machine.dacWrites;
    for (size_t i = 0; i < 256; ++i) {
        const DacEntry& entry = machine.dac.entries[i];
        monitorLevels[i] = {DacTo8Bit(entry[0]), DacTo8Bit(entry[1]), DacTo8Bit(entry[2])};
    }
}

void Scanout::SampleGraphicsRow(const Machine& machine, uint32_t row) {
    const size_t first = size_t(row) * 320;
    const uint8_t* source = machine.memory.bytes.data() + kGraphicsMemory + first;
    std::copy(source, source + 320, frame.indices.data() + first);
    uint8_t* out = frame.rgb.data() + first * 3;
    for (size_t x = 0; x < 320; ++x, out += 3) {
        const std::array<uint8_t, 3>& levels = monitorLevels[source[x]];
        out[0] = levels[0];
        out[1] = levels[1];
        out[2] = levels[2];
    }
}

void Scanout::SampleTextRow(const Machine& machine, uint32_t textRow) {
    const uint32_t height = rowsPerSlice;
    // The character height is the CRT controller's, which a program can
    // set apart from the font: scan lines past the loaded glyph are blank,
    // as the rest of the character's slot in font memory.
    const uint32_t glyphHeight = machine.textFontHeight;
    const uint32_t columns = uint32_t(frame.width) / kTextCellWidth;
    const uint32_t page = machine.memory.ReadWord(LinearAddress(kBiosDataSegment, kBdaPageStart));
    const uint32_t base = machine.TextMemory();
    for (uint32_t column = 0; column < columns; ++column) {
        uint32_t cell = base + (page + (textRow * columns + column) * 2) % kTextMemoryBytes;
        uint8_t ch = machine.memory.bytes[cell];
        uint8_t attribute = machine.memory.bytes[cell + 1];
        // Bit 7 of the attribute blinks; it is shown steady here.
        uint8_t foreground = machine.attributePalette[attribute & 0x0F];
        uint8_t background = machine.attributePalette[(attribute >> 4) & 0x07];
        for (uint32_t line = 0; line < height; ++line) {
            uint8_t bits = line < glyphHeight ? machine.textFont[ch * glyphHeight + line] : 0;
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
