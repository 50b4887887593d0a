// How large a picture a terminal may be sent: its cells, each cell's
// pixels and the largest image it draws, from what it has told, in this
// order of trust:
//
//   the kernel's window size (TIOCGWINSZ), whose pixel fields the
//       terminal itself sets: the exact cell;
//   NAWS, a telnet caller's window in cells (no pixels);
//   the terminal's replies: its cell in pixels (CSI 16 t), its text area
//       in pixels (CSI 14 t), its graphics limit (XTSMGRAPHICS).
//
// Where nothing tells the cell, the smallest common one is assumed (a
// picture a little small beats one cut off or, in xterm, not drawn at
// all); where nothing tells the limit, xterm's and the VT340's default.
#pragma once

#include <string>

#include "pictures/picture_fit.h"

namespace term {

// xterm's maxGraphicSize resource, and the VT340's own, when unset.
constexpr PixelLimit kDefaultGraphicsLimit{1000, 1000};

// Each source as it came; 0 where it told nothing.
struct PixelReports {
    // Cells from the kernel or NAWS; the cell's pixels where the kernel's
    // pixel fields gave them.
    TerminalSize window;
    int repliedCellWidth = 0;  // CSI 16 t
    int repliedCellHeight = 0;
    int repliedAreaWidth = 0;  // CSI 14 t
    int repliedAreaHeight = 0;
    PixelLimit repliedGraphicsLimit;  // XTSMGRAPHICS
};

struct PictureRoom {
    TerminalSize size;  // cells and the cell's pixels, both always set
    PixelLimit graphicsLimit;
    const char* cellFrom = "";   // "window", "replies" or "assumed"
    const char* limitFrom = "";  // "replies" or "default"
};

PictureRoom ChoosePictureRoom(const PixelReports& reports);

// The choice in a few words for a session's log line, without spaces:
// "80x24,6x12:assumed,1000x1000:default".
std::string Describe(const PictureRoom& room);

}  // namespace term
