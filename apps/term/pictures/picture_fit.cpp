#include "pictures/picture_fit.h"

#include <algorithm>

namespace term {

namespace {

struct Fit {
    int width;
    int height;
};

// The largest 4:3 rectangle in a space of `width` x `height` units, whose
// units are `unitWidth` x `unitHeight` in size on the screen.
Fit Largest4By3(int width, int height, int unitWidth, int unitHeight) {
    // Width on screen = w * unitWidth, height = h * unitHeight; want
    // w * unitWidth * 3 == h * unitHeight * 4.
    long fullHeight = long(width) * unitWidth * kAspectHeight / (long(unitHeight) * kAspectWidth);
    if (fullHeight <= height) return {width, int(std::max(1L, fullHeight))};
    long fullWidth = long(height) * unitHeight * kAspectWidth / (long(unitWidth) * kAspectHeight);
    return {int(std::max(1L, fullWidth)), height};
}

int CellWidth(const TerminalSize& size) { return size.cellWidth > 0 ? size.cellWidth : kAssumedCellWidth; }
int CellHeight(const TerminalSize& size) { return size.cellHeight > 0 ? size.cellHeight : kAssumedCellHeight; }

}  // namespace

TerminalSize Bounded(TerminalSize size) {
    size.columns = std::clamp(size.columns, 1, kMostColumns);
    size.rows = std::clamp(size.rows, 1, kMostRows);
    bool cellKnown = size.cellWidth > 0 && size.cellHeight > 0;
    if (!cellKnown || size.cellWidth > kLargestCellSize || size.cellHeight > kLargestCellSize) {
        size.cellWidth = size.cellHeight = 0;
    }
    return size;
}

Area HalfBlockArea(const TerminalSize& size, bool spareLastRow) {
    int columns = std::max(1, size.columns);
    int rows = std::max(1, size.rows - (spareLastRow && size.rows > 1 ? 1 : 0));
    // A dot is a cell wide and half a cell high.
    Fit fit = Largest4By3(columns, rows * 2, CellWidth(size) * 2, CellHeight(size));
    Area area;
    area.width = fit.width;
    area.height = fit.height;
    area.x = (columns - fit.width) / 2;
    // Whole cells above, so that the picture starts at the top of a cell.
    area.y = ((rows * 2 - fit.height) / 2) & ~1;
    return area;
}

ImagePlacement ImageArea(const TerminalSize& size) {
    int cellWidth = CellWidth(size);
    int cellHeight = CellHeight(size);
    int columns = std::max(1, size.columns);
    int rows = std::max(1, size.rows - (size.rows > 1 ? 1 : 0));
    Fit fit = Largest4By3(columns * cellWidth, rows * cellHeight, 1, 1);
    ImagePlacement placement;
    placement.width = fit.width;
    placement.height = fit.height;
    placement.columns = std::min(columns, (fit.width + cellWidth - 1) / cellWidth);
    placement.rows = std::min(rows, (fit.height + cellHeight - 1) / cellHeight);
    placement.column = (columns - placement.columns) / 2;
    placement.row = (rows - placement.rows) / 2;
    return placement;
}

}  // namespace term
