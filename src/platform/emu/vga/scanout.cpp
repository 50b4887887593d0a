#include "platform/emu/vga/scanout.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/bios_data_area.h"
#include "platform/emu/bios/mode_table.h"
#include "platform/emu/vga/beam.h"
#include "platform/emu/vga/vga_adapter.h"

namespace emu {

namespace {

constexpr uint32_t kGraphicsLinesPerRow = 2;  // mode 13h scans each row twice
constexpr uint32_t kGraphicsWidth = 320;
constexpr uint32_t kTextCellWidth = 8;

void PutRgb(uint8_t* rgb, uint32_t colour) {
    rgb[0] = uint8_t(colour >> 16);
    rgb[1] = uint8_t(colour >> 8);
    rgb[2] = uint8_t(colour);
}

// `count` pixels of one colour, 3 bytes each: one pixel, then the part
// done so far copied after itself until the row is full.
void FillRgb(uint8_t* rgb, size_t count, uint32_t colour) {
    const size_t bytes = count * 3;
    PutRgb(rgb, colour);
    for (size_t done = 3; done < bytes; done *= 2) std::memcpy(rgb + done, rgb, std::min(done, bytes - done));
}

// True when all `count` bytes are the same: each equals the one after it.
bool AllTheSame(const uint8_t* bytes, size_t count) { return std::memcmp(bytes, bytes + 1, count - 1) == 0; }

}  // namespace

void Scanout::SetLayout(Layout newLayout, int width, int height, uint32_t lines, uint32_t rows) {
    if (newLayout == layout && width == frame.width && height == frame.height && lines == linesPerSlice) {
        return;
    }
    layout = newLayout;
    frame.width = width;
    frame.height = height;
    frame.changed = true;
    const size_t pixels = size_t(width) * height;
    frame.rgb.assign(keepRgb ? pixels * 3 : 0, 0);
    frame.pixels.assign(pixels, 0);
    frame.indices.assign(pixels, 0);
    frame.rowChanged.assign(size_t(height), 1);
    rowColour.assign(size_t(height), 0);  // black, as assigned
    rowColourVersion.assign(size_t(height), kNeverSampled);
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
    std::fill(frame.rowChanged.begin(), frame.rowChanged.end(), 0);
    if (frame.mode == kMode13h) {
        SetLayout(Layout::Graphics256, kGraphicsWidth, 200, kGraphicsLinesPerRow, 1);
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
    switch (layout) {
    case Layout::Graphics256: SampleGraphicsRow(vga, memory, slice); break;
    case Layout::Text: SampleTextRow(vga, memory, slice); break;
    case Layout::Blank: break;
    }
}

void Scanout::EndFrame(uint64_t endNs) {
    frame.endNs = endNs;
    const uint64_t first = rowColour.empty() ? kMixedRow : rowColour[0];
    frame.oneColour = first != kMixedRow &&
                      std::all_of(rowColour.begin(), rowColour.end(), [first](uint64_t c) { return c == first; });
    frame.colour = frame.oneColour ? uint32_t(first) : 0;
}

Frame Scanout::Snapshot(const Vga& vga, const Memory& memory, uint64_t nowNs) {
    Scanout scanout;
    scanout.keepRgb = vga.scanout.keepRgb;
    scanout.BeginFrame(vga, memory, 0, nowNs);
    for (uint32_t slice = 0; slice < scanout.slices; ++slice) scanout.SampleSlice(vga, memory, 0, slice);
    scanout.EndFrame(nowNs);
    return std::move(scanout.frame);  // a member: not moved unless asked
}

void Scanout::RowDrawn(uint32_t y, bool differs, uint64_t colour) {
    rowColour[y] = colour;
    if (!differs) return;
    frame.rowChanged[y] = 1;
    frame.changed = true;
}

void Scanout::SampleGraphicsRow(const Vga& vga, const Memory& memory, uint32_t row) {
    const size_t first = size_t(row) * kGraphicsWidth;
    const uint8_t* source = memory.bytes.data() + kGraphicsMemory + first;
    uint8_t* indices = frame.indices.data() + first;
    const bool sameIndices = std::memcmp(source, indices, kGraphicsWidth) == 0;
    if (sameIndices && rowColourVersion[row] == vga.dac.colourChanges) return;  // the row as it was
    rowColourVersion[row] = vga.dac.colourChanges;
    if (!sameIndices) {
        std::memcpy(indices, source, kGraphicsWidth);
        frame.changed = true;
    }
    uint32_t* pixels = frame.pixels.data() + first;
    uint8_t* rgb = keepRgb ? frame.rgb.data() + first * 3 : nullptr;
    if (AllTheSame(source, kGraphicsWidth)) {
        // A row of one colour (every row of a fill) is filled as one.
        const uint32_t colour = vga.dac.colours[source[0]];
        const bool differs = rowColour[row] != colour;
        if (differs) {
            std::fill_n(pixels, kGraphicsWidth, colour);
            if (keepRgb) FillRgb(rgb, kGraphicsWidth, colour);
        }
        RowDrawn(row, differs, colour);
        return;
    }
    uint32_t differences = 0;
    for (size_t x = 0; x < kGraphicsWidth; ++x) {
        const uint32_t colour = vga.dac.colours[source[x]];
        differences |= pixels[x] ^ colour;
        pixels[x] = colour;
    }
    if (keepRgb) {
        for (size_t x = 0; x < kGraphicsWidth; ++x) PutRgb(rgb + x * 3, pixels[x]);
    }
    RowDrawn(row, differences != 0, kMixedRow);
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
    for (uint32_t line = 0; line < height; ++line) {
        const uint32_t y = textRow * height + line;
        size_t pixel = size_t(y) * frame.width;
        uint32_t differences = 0;
        uint32_t firstColour = 0;
        bool oneColour = true;
        for (uint32_t column = 0; column < columns; ++column) {
            uint32_t cell = base + (page + (textRow * columns + column) * 2) % kTextMemoryBytes;
            uint8_t ch = memory.bytes[cell];
            uint8_t attribute = memory.bytes[cell + 1];
            // Bit 7 of the attribute blinks; it is shown steady here.
            uint8_t foreground = vga.attributePalette[attribute & 0x0F];
            uint8_t background = vga.attributePalette[(attribute >> 4) & 0x07];
            uint8_t bits = line < glyphHeight ? vga.textFont[ch * glyphHeight + line] : 0;
            for (uint32_t x = 0; x < kTextCellWidth; ++x, ++pixel) {
                uint8_t index = (bits & (0x80 >> x)) ? foreground : background;
                uint32_t colour = vga.dac.colours[index];
                if (column == 0 && x == 0) firstColour = colour;
                oneColour = oneColour && colour == firstColour;
                differences |= frame.pixels[pixel] ^ colour;
                frame.changed = frame.changed || frame.indices[pixel] != index;
                frame.pixels[pixel] = colour;
                frame.indices[pixel] = index;
                if (keepRgb) PutRgb(&frame.rgb[pixel * 3], colour);
            }
        }
        RowDrawn(y, differences != 0, oneColour && columns > 0 ? firstColour : kMixedRow);
    }
}

}  // namespace emu
