// Holds a screenshot of the window against a frame of the emulated VGA:
// the frame must fill `picture` (the 4:3 rectangle), scaled by nearest
// neighbour, with black everywhere else.
#pragma once

#include <chrono>
#include <string>

#include "platform/emu/frame.h"
#include "x_session.h"

namespace picture_check {

struct Rect {
    int x, y, width, height;
};

// Empty when the screenshot shows the frame so; else what is wrong, with
// the first few pixels that differ.
//
// A window pixel inside the rectangle may show any frame pixel its own
// square overlaps (where the picture's rows and columns fall between
// window pixels, rounding may pick either), but only exactly that
// colour: a blend of two, a wrong palette or a shifted picture fails.
std::string Mismatch(const xsession::Image& shot, const emu::Frame& frame, Rect picture);

// Screenshots of `window` until it shows `frame` in `picture`, or
// `timeout` is up; what was wrong with the last one.
std::string WaitForPicture(Display* display, Window window, const emu::Frame& frame, Rect picture,
                           std::chrono::milliseconds timeout);

}  // namespace picture_check
