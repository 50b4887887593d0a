/*
 * Settles the cell size and image limit to draw with, and notes where each came from. The window's
 * own cell size wins, then the terminal's replies, then the assumed size; every path sets both
 * dimensions.
 */
#include "pictures/picture_room.h"

#include <algorithm>

namespace term {

namespace {

// The smaller of two cells, each 0 when not told: where the terminal's
// two replies disagree (a text area that counts the window's padding),
// the picture stays within both.
int SmallerKnown(int a, int b) {
    // With neither known the result is not positive either, which the caller takes as no reply.
    if (a <= 0) return b;
    if (b <= 0) return a;
    return std::min(a, b);
}

}  // namespace

PictureRoom ChoosePictureRoom(const PixelReports& reports) {
    PictureRoom room;
    // Bounded makes columns and rows at least 1, so the divisions below cannot be by zero.
    room.size = Bounded(reports.window);
    const TerminalSize& cells = room.size;
    // Rounds down: a text area 644 pixels wide over 80 columns gives 8.
    int fromAreaWidth = reports.repliedAreaWidth > 0 ? reports.repliedAreaWidth / cells.columns : 0;
    int fromAreaHeight = reports.repliedAreaHeight > 0 ? reports.repliedAreaHeight / cells.rows : 0;
    int repliedWidth = SmallerKnown(reports.repliedCellWidth, fromAreaWidth);
    int repliedHeight = SmallerKnown(reports.repliedCellHeight, fromAreaHeight);
    // The width alone is enough to test, as Bounded leaves both dimensions set or both 0.
    if (cells.cellWidth > 0) {
        room.cellFrom = "window";
    } else if (repliedWidth > 0 && repliedHeight > 0 && repliedWidth <= kLargestCellSize &&
               repliedHeight <= kLargestCellSize) {
        room.size.cellWidth = repliedWidth;
        room.size.cellHeight = repliedHeight;
        room.cellFrom = "replies";
    } else {
        room.size.cellWidth = kAssumedCellWidth;
        room.size.cellHeight = kAssumedCellHeight;
        room.cellFrom = "assumed";
    }
    // A limit with one side 0 is not used in part; 800x0 gives the default for both.
    if (reports.repliedGraphicsLimit.width > 0 && reports.repliedGraphicsLimit.height > 0) {
        room.graphicsLimit = reports.repliedGraphicsLimit;
        room.limitFrom = "replies";
    } else {
        room.graphicsLimit = kDefaultGraphicsLimit;
        room.limitFrom = "default";
    }
    return room;
}

std::string Describe(const PictureRoom& room) {
    auto pair = [](int a, int b) { return std::to_string(a) + "x" + std::to_string(b); };
    return pair(room.size.columns, room.size.rows) + "," + pair(room.size.cellWidth, room.size.cellHeight) + ":" +
           room.cellFrom + "," + pair(room.graphicsLimit.width, room.graphicsLimit.height) + ":" + room.limitFrom;
}

}  // namespace term
