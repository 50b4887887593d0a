// Where the picture goes on a terminal, and at what size: the monitor's
// 4:3 face (monitor_face.h) in the terminal's cells. Character modes draw
// two picture dots a cell (the upper half block), so a dot is a cell wide
// and half a cell high; image modes count the cells' pixels.
#pragma once

#include "monitor_face.h"

namespace term {

// Most terminal fonts are about twice as high as wide; used when the
// terminal does not say its cell size.
constexpr int kAssumedCellWidth = 8;
constexpr int kAssumedCellHeight = 16;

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
// top left corner goes. The last row is kept free, so that drawing the
// image never scrolls the screen.
struct ImagePlacement {
    int column = 0;  // the cell of the top left corner
    int row = 0;
    int width = 0;  // pixels
    int height = 0;
    int columns = 0;  // cells it covers
    int rows = 0;
    bool operator==(const ImagePlacement&) const = default;
};
ImagePlacement ImageArea(const TerminalSize& size);

}  // namespace term
