#include "picture/picture_layout.h"

#include <algorithm>

namespace window {

Rect PictureRect(int width, int height) { return host::FitMonitorFace(width, height); }

Size InitialWindowSize(Size usable) {
    int multiple = std::min({kPreferredMultiple, usable.width / kBaseWidth, usable.height / kBaseHeight});
    multiple = std::max(multiple, 1);
    return {kBaseWidth * multiple, kBaseHeight * multiple};
}

}  // namespace window
