/*
 * Samples a frame into two dots a cell and picks the glyph and colours that show each pair at the
 * terminal's depth. HalfBlockPicture fills the terminal with black, then overwrites the cells of
 * the area with StyleCell's results. Colours are reduced before the two dots are compared, so dots
 * that differ in the frame can still become one plain cell.
 */
#include "pictures/half_blocks.h"

#include "centre_samples.h"

namespace term {

namespace {

constexpr PackedRgb kBlack = 0;
constexpr int kBright = 8;  // colours 8-15 are 0-7 made bright

// Without ice colours a background must be below 8, so a bright colour is moved to the foreground
// where a glyph allows it. Top 1 over bottom 12 becomes a lower half block, 12 on 1; 9 over 9 a
// full block; 9 over 12 an upper half block, 9 on 4.
StyledCell Ansi16Cell(uint8_t top, uint8_t bottom, bool ice) {
    auto backgroundOk = [&](uint8_t colour) { return colour < kBright || ice; };
    if (top == bottom) {
        if (backgroundOk(top)) return {Glyph::Space, 0, top};
        return {Glyph::Full, top, 0};
    }
    if (backgroundOk(bottom)) return {Glyph::UpperHalf, top, bottom};
    if (backgroundOk(top)) return {Glyph::LowerHalf, bottom, top};
    // Both bright and no bright backgrounds: the lower dot loses its brightness.
    return {Glyph::UpperHalf, top, uint32_t(bottom - kBright)};
}

}  // namespace

StyledCell StyleCell(PackedRgb top, PackedRgb bottom, const CellStyle& style) {
    switch (style.depth) {
    case Depth::TrueColour:
        // The foreground of a space is fixed at 0, so equal-looking cells compare equal and are
        // not sent again.
        if (top == bottom) return {Glyph::Space, 0, top};
        return {Glyph::UpperHalf, top, bottom};
    case Depth::Palette256: {
        uint8_t t = Nearest256(top), b = Nearest256(bottom);
        if (t == b) return {Glyph::Space, 0, t};
        return {Glyph::UpperHalf, t, b};
    }
    case Depth::Ansi16: return Ansi16Cell(Nearest16(top), Nearest16(bottom), style.iceColours);
    }
    return {};
}

CellPicture HalfBlockPicture(const emu::Frame& frame, int columns, int rows, const Area& area,
                             const CellStyle& style) {
    CellPicture picture;
    picture.columns = columns;
    picture.rows = rows;
    StyledCell black = StyleCell(kBlack, kBlack, style);
    picture.cells.assign(size_t(columns) * rows, black);
    if (frame.width <= 0 || frame.height <= 0) return picture;
    std::vector<int> across = host::CentreSamples(frame.width, area.width);
    std::vector<int> down = host::CentreSamples(frame.height, area.height);
    auto dot = [&](int column, int halfRow) {
        // An odd height leaves the last cell without a lower dot: at height 5, row 2 asks for half
        // row 5 and gets black.
        if (halfRow >= area.height) return kBlack;
        const uint8_t* p = frame.Pixel(across[size_t(column)], down[size_t(halfRow)]);
        return Pack(p[0], p[1], p[2]);
    };
    // Half rows to cells; this needs an even area.y, which HalfBlockArea gives.
    int firstRow = area.y / 2;
    for (int r = 0; r * 2 < area.height && firstRow + r < rows; ++r) {
        for (int c = 0; c < area.width && area.x + c < columns; ++c) {
            picture.cells[size_t(firstRow + r) * columns + area.x + c] =
                StyleCell(dot(c, r * 2), dot(c, r * 2 + 1), style);
        }
    }
    return picture;
}

}  // namespace term
