// The stage for the advert: the scene palette and the gradient backdrop.
#pragma once

#include <stdint.h>

// A palette entry as written to the DAC, which keeps the low six bits of
// each component.
struct DacBytes {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// SetupScenePalette programs entries 0 to 145, in order.
const uint16_t kScenePaletteEntries = 146;

// The show's own scene palette, entry by entry as it is written: 0 to 63
// black to blue, 64 to 127 blue through purple to red (red written as the
// entry's own number, of which the DAC keeps the low six bits), 128 the
// shadow's black, 129 a dark red, 130 to 145 the lettering's purple ramp
// (145 written as 65, held as nearly black).
constexpr DacBytes BuiltInSceneEntry(uint8_t i) {
    const uint8_t kShadowEntry = 128;
    const uint8_t kDarkRedEntry = 129;
    const uint8_t kRampFirst = 130;
    const uint8_t kRampStart = 20;
    const uint8_t kRampStep = 3;
    if (i < 64) return DacBytes{0, 0, i};
    if (i < kShadowEntry) return DacBytes{i, 0, static_cast<uint8_t>(127 - i)};
    if (i == kShadowEntry) return DacBytes{0, 0, 0};
    if (i == kDarkRedEntry) return DacBytes{15, 0, 0};
    uint8_t v = static_cast<uint8_t>(kRampStart + kRampStep * (i - kRampFirst));
    return DacBytes{v, 0, v};
}

// Programs entries 0 to 145 in order: the advert table's scene palette.
void SetupScenePalette();

// Colour index y into every pixel of row y, rows 0 to 127.
void DrawBackdrop();
