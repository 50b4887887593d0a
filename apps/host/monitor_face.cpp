#include "monitor_face.h"

#include <algorithm>

namespace host {

namespace {

// a / b to the nearest whole number, for positive values.
long long Rounded(long long a, long long b) { return (2 * a + b) / (2 * b); }

int Between(long long value, int least, int most) { return int(std::clamp<long long>(value, least, most)); }

}  // namespace

Rect FitMonitorFace(int width, int height, int unitWidth, int unitHeight) {
    if (width <= 0 || height <= 0 || unitWidth <= 0 || unitHeight <= 0) return {};
    // The space's sides as the screen shows them.
    const long long across = (long long)width * unitWidth;
    const long long down = (long long)height * unitHeight;
    Rect face;
    if (across * kAspectHeight >= down * kAspectWidth) {
        // Wider than 4:3: full height, bars left and right.
        face.height = height;
        face.width = Between(Rounded(down * kAspectWidth, (long long)unitWidth * kAspectHeight), 1, width);
    } else {
        // Taller than 4:3: full width, bars above and below.
        face.width = width;
        face.height = Between(Rounded(across * kAspectHeight, (long long)unitHeight * kAspectWidth), 1, height);
    }
    face.x = (width - face.width) / 2;
    face.y = (height - face.height) / 2;
    return face;
}

}  // namespace host
