// Where the picture goes on a terminal, and at what size: the monitor's
// 4:3 face (monitor_face.h) in the terminal's cells. Character modes draw
// two picture dots a cell (the upper half block), so a dot is a cell wide
// and half a cell high; image modes count the cells' pixels.
#pragma once

#include "monitor_face.h"

namespace term {

// The cell assumed when the terminal does not say its size: few terminal
// fonts are smaller (xterm's "fixed" is 6x13, the Linux console's
// smallest 8x14), so a picture sized by it fits; it is twice as high as
// wide, as most fonts are, so half-block dots come out square.
constexpr int kAssumedCellWidth = 6;
constexpr int kAssumedCellHeight = 12;

struct TerminalSize {
    int columns = 80;
    int rows = 24;
    int cellWidth = 0;  // pixels, 0 when unknown
    int cellHeight = 0;
    bool operator==(const TerminalSize&) const = default;
};

// Bounds on what a terminal (or a caller's NAWS) may claim, so that one
// frame's bytes stay bounded: larger sizes are drawn at these.
constexpr int kMostColumns = 400;
constexpr int kMostRows = 200;
constexpr int kLargestCellSize = 64;

TerminalSize Bounded(TerminalSize size);

// A rectangle of cells (character modes) or pixels (image modes).
using Area = host::Rect;

// The picture in half-block dots: x and width in columns, y and height in
// half rows (two a cell). `rows` cells of the terminal are used, from the
// top; the last row is left out when `spareLastRow` (a client that would
// scroll or wrap there).
Area HalfBlockArea(const TerminalSize& size, bool spareLastRow);

// The picture in screen pixels for an image mode, and the cell where its
// top left corner goes: within the cells and within `most`. The last row
// is kept free, so that drawing the image never scrolls the screen.
struct ImagePlacement {
    int column = 0;  // the cell of the top left corner
    int row = 0;
    int width = 0;  // pixels
    int height = 0;
    int columns = 0;  // cells it covers
    int rows = 0;
    bool operator==(const ImagePlacement&) const = default;
};
// The largest image a terminal draws, in pixels; 0 for no limit.
struct PixelLimit {
    int width = 0;
    int height = 0;
    bool operator==(const PixelLimit&) const = default;
};
ImagePlacement ImageArea(const TerminalSize& size, PixelLimit most = {});

}  // namespace term
