/*
 * Keeps a copy of the last picture and returns the smallest rectangle that holds all pixels
 * changed since, or a default PixelRect when none did.
 */
#include "canvas_mirror.h"

#include <algorithm>
#include <cstring>

namespace web {

PixelRect CanvasMirror::Paint(const Picture& picture) {
    size_t rowBytes = size_t(picture.width) * 4;
    if (picture.width != width || rgba.size() != picture.rgba.size()) {
        width = picture.width;
        rgba = picture.rgba;
        return {0, 0, picture.width, picture.height};
    }
    int top = -1;
    int bottom = -1;
    size_t left = rowBytes;
    size_t right = 0;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* now = picture.rgba.data() + y * rowBytes;
        uint8_t* was = rgba.data() + y * rowBytes;
        if (std::memcmp(now, was, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        // The rows are known to differ, so both scans stop inside the row without a bounds check.
        size_t first = 0;
        while (now[first] == was[first]) ++first;
        size_t last = rowBytes - 1;
        while (now[last] == was[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        std::memcpy(was, now, rowBytes);
    }
    if (top < 0) return {};
    // Bytes 13 to 22 give pixels 3 to 5: x is 3, the width 3.
    int x = int(left / 4);
    return {x, top, int(right / 4) - x + 1, bottom - top + 1};
}

}  // namespace web
