// Where the picture goes on a host's screen, and at what size.
//
// A VGA monitor showed every mode across the same 4:3 face: the 320x200
// of mode 13h with pixels 5:6 (taller than wide), the 640x400 of 80-column
// text with pixels 5:6 too. So whatever the frame's pixel count, a host
// shows the picture as the largest 4:3 rectangle that fits its space,
// centred, with black bars on the sides or above and below. The window
// counts its space in pixels, the terminal in pixels or in half-block
// dots, whose shape its cells give.
#pragma once

#include "platform/emu/frame.h"

namespace host {

constexpr int kAspectWidth = emu::kMonitorAspectWidth;
constexpr int kAspectHeight = emu::kMonitorAspectHeight;

// A rectangle in a host's own units (pixels, cells or dots).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// The monitor's face in a space of `width` x `height` units, each unit
// `unitWidth` x `unitHeight` in size on the screen: full height or full
// width, the other side the nearest whole number of units to 4:3, never
// past the space and never less than one unit. Empty when the space or a
// unit is.
Rect FitMonitorFace(int width, int height, int unitWidth = 1, int unitHeight = 1);

}  // namespace host
