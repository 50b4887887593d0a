// Where the picture goes in the window, and how big the window opens:
// the monitor's 4:3 face (monitor_face.h) in the window's pixels.
#pragma once

#include "monitor_face.h"

namespace window {

// The smallest 4:3 size that shows mode 13h's 320 columns one to one.
constexpr int kBaseWidth = 320;
constexpr int kBaseHeight = 240;
// The window opens at four times that (1280x960), or smaller when the
// screen cannot hold it.
constexpr int kPreferredMultiple = 4;

using Rect = host::Rect;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The 4:3 rectangle, centred in an output of `width` x `height` pixels.
Rect PictureRect(int width, int height);

// The window's first size on a screen whose usable area is `usable`:
// the largest multiple of 320x240 up to 1280x960 that fits, and never
// less than 320x240.
Size InitialWindowSize(Size usable);

}  // namespace window
