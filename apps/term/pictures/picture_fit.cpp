/*
 * Works out where the monitor's face goes on a terminal, in half-block dots or in pixels. Both
 * ways leave the fitting to host::FitMonitorFace and use the assumed cell size where none is
 * known.
 */
#include "pictures/picture_fit.h"

#include <algorithm>

namespace term {

namespace {

int CellWidth(const TerminalSize& size) { return size.cellWidth > 0 ? size.cellWidth : kAssumedCellWidth; }
int CellHeight(const TerminalSize& size) { return size.cellHeight > 0 ? size.cellHeight : kAssumedCellHeight; }

}  // namespace

TerminalSize Bounded(TerminalSize size) {
    size.columns = std::clamp(size.columns, 1, kMostColumns);
    size.rows = std::clamp(size.rows, 1, kMostRows);
    // The cell's size is kept whole or dropped whole: 8x70 becomes 0x0, unknown, as a clamped 8x64
    // would have the wrong shape.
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
    Area area = host::FitMonitorFace(columns, rows * 2, CellWidth(size) * 2, CellHeight(size));
    // Whole cells above, so that the picture starts at the top of a cell.
    area.y &= ~1;
    return area;
}

ImagePlacement ImageArea(const TerminalSize& size, PixelLimit most) {
    int cellWidth = CellWidth(size);
    int cellHeight = CellHeight(size);
    int columns = std::max(1, size.columns);
    int rows = std::max(1, size.rows - (size.rows > 1 ? 1 : 0));
    int width = columns * cellWidth, height = rows * cellHeight;
    // The limit is applied before fitting, so the face keeps its shape inside the smaller box.
    if (most.width > 0) width = std::min(width, most.width);
    if (most.height > 0) height = std::min(height, most.height);
    host::Rect fit = host::FitMonitorFace(width, height);
    ImagePlacement placement;
    placement.width = fit.width;
    placement.height = fit.height;
    // Rounded up, so a partly covered cell counts: 368 pixels over 6-pixel cells are (368 + 5) / 6
    // = 62 columns, and on 80 columns the image starts at (80 - 62) / 2 = 9.
    placement.columns = std::min(columns, (fit.width + cellWidth - 1) / cellWidth);
    placement.rows = std::min(rows, (fit.height + cellHeight - 1) / cellHeight);
    placement.column = (columns - placement.columns) / 2;
    placement.row = (rows - placement.rows) / 2;
    return placement;
}

}  // namespace term
