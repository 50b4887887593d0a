// The character modes' picture: every cell an upper half block, its
// foreground the dot above, its background the dot below, sampled from
// the frame nearest from pixel centres. Each cell is then styled for what
// the terminal can show: 24-bit colour, the 256-colour palette, or the 16
// colours of a BBS client in code page 437.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures/picture_fit.h"
#include "pictures/terminal_colours.h"
#include "platform/emu/frame.h"

namespace term {

enum class Depth { TrueColour, Palette256, Ansi16 };

enum class Glyph : uint8_t { Space, UpperHalf, LowerHalf, Full };

struct StyledCell {
    Glyph glyph = Glyph::Space;
    uint32_t foreground = 0;  // 0xRRGGBB in 24-bit colour, else a palette index
    uint32_t background = 0;
    bool operator==(const StyledCell&) const = default;
};

struct CellStyle {
    Depth depth = Depth::TrueColour;
    // 16 colours: bright backgrounds through the blink attribute.
    bool iceColours = false;
};

// The whole terminal's cells, row by row; black outside the picture.
struct CellPicture {
    int columns = 0;
    int rows = 0;
    std::vector<StyledCell> cells;
    const StyledCell& At(int column, int row) const { return cells[size_t(row) * columns + column]; }
};

// The frame drawn into `area` (see HalfBlockArea) of a terminal of
// `columns` x `rows` cells.
CellPicture HalfBlockPicture(const emu::Frame& frame, int columns, int rows, const Area& area,
                             const CellStyle& style);

// The cell that shows dot `top` above dot `bottom` in the style.
StyledCell StyleCell(PackedRgb top, PackedRgb bottom, const CellStyle& style);

}  // namespace term
