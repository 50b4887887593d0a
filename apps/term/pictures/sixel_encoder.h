// Sixel images straight from the indexed frame: the frame is already 256
// colours, so each palette entry a pixel uses becomes a colour register
// and no quantiser is needed.
//
// Sixel data comes in bands six pixels high; in each band every colour
// sends one row of characters, each the six pixels of one column that
// have that colour (63 + bits, top pixel in bit 0). Scaling is nearest
// from pixel centres: a picture column covering n screen columns is one
// character repeated n times, which the repeat introducer `!n` sends in
// a few bytes, so the cost follows the picture, not the screen.
#pragma once

#include <string>

#include "pictures/indexed_picture.h"

namespace term {

// Colour register levels are percentages: 8-bit levels round to the
// nearest of 101.
constexpr int kSixelLevels = 100;
int SixelPercent(uint8_t level);

// Appends the picture scaled to `width` x `height` screen pixels as one
// sixel image (DCS ... ST), drawn at the cursor. Pixels no colour covers
// are left as they are (transparent background), which never happens
// inside the picture.
void AppendSixel(const IndexedPicture& picture, int width, int height, std::string& out);

}  // namespace term
