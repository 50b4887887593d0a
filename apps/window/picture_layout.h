// Where the picture goes in the window, and how big the window opens.
//
// A VGA monitor showed every mode across the same 4:3 tube: the 320x200
// of mode 13h with pixels 5:6 (taller than wide), the 640x400 of 80-column
// text with pixels 5:6 too. So whatever the frame's pixel count, the
// picture fills the largest 4:3 rectangle that fits, centred, with black
// bars on the sides or above and below.
#pragma once

#include "platform/emu/frame.h"

namespace window {

constexpr int kAspectWidth = emu::kMonitorAspectWidth;
constexpr int kAspectHeight = emu::kMonitorAspectHeight;

// The smallest 4:3 size that shows mode 13h's 320 columns one to one.
constexpr int kBaseWidth = 320;
constexpr int kBaseHeight = 240;
// The window opens at four times that (1280x960), or smaller when the
// screen cannot hold it.
constexpr int kPreferredMultiple = 4;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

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
