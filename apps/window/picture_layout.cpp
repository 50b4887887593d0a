#include "picture_layout.h"

#include <algorithm>

namespace window {

namespace {

// a * b / c rounded to the nearest integer, for non-negative values.
int ScaleRounded(int a, int b, int c) { return int(((long long)a * b * 2 + c) / (2LL * c)); }

}  // namespace

Rect PictureRect(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    Rect rect;
    if ((long long)width * kAspectHeight >= (long long)height * kAspectWidth) {
        // Wider than 4:3: full height, bars left and right.
        rect.height = height;
        rect.width = std::min(width, ScaleRounded(height, kAspectWidth, kAspectHeight));
    } else {
        // Taller than 4:3: full width, bars above and below.
        rect.width = width;
        rect.height = std::min(height, ScaleRounded(width, kAspectHeight, kAspectWidth));
    }
    rect.x = (width - rect.width) / 2;
    rect.y = (height - rect.height) / 2;
    return rect;
}

Size InitialWindowSize(Size usable) {
    int multiple =
        std::min({kPreferredMultiple, usable.width / kBaseWidth, usable.height / kBaseHeight});
    multiple = std::max(multiple, 1);
    return {kBaseWidth * multiple, kBaseHeight * multiple};
}

}  // namespace window
