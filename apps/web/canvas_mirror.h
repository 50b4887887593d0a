// What the page's canvas holds, kept beside the pictures so that a paint
// puts only the rectangle that changed since the last one: the show's
// pictures mostly move in a few rows (a line of text typed, a beam
// sweeping), and the browser rasterises and composites only what a paint
// touched. It compares against what was painted, not against the previous
// frame, so skipped frames, seeks and replays all come out right.
#pragma once

#include <cstdint>
#include <vector>

#include "page_clock_host.h"

namespace web {

// A rectangle of pixels; empty when width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class CanvasMirror {
public:
    // The canvas was cleared or resized: the next paint puts everything.
    void Forget() { rgba.clear(); }

    // The part of `picture` that differs from what the canvas holds (the
    // bounding box of the changed pixels), which the page is to put now;
    // the mirror takes it as painted.
    PixelRect Paint(const Picture& picture);

private:
    int width = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace web
