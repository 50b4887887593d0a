#include "effects/scene.h"

#include "platform/vga.h"

namespace {
const uint16_t kBackdropRows = 128;
const uint8_t kShadowEntry = 128;
const uint8_t kDarkRedEntry = 129;
const uint8_t kRampFirst = 130;
const uint8_t kRampLast = 145;
const uint8_t kRampStart = 20;
const uint8_t kRampStep = 3;
}  // namespace

void SetupScenePalette() {
    // 0 to 63: (0, 0, i); 64 to 127: (i, 0, 127 - i).
    for (uint8_t i = 0; i < 128; ++i) {
        bool blue = i < 64;
        SetDacEntry(i, blue ? 0 : i, 0, blue ? i : static_cast<uint8_t>(127 - i));
    }
    SetDacEntry(kShadowEntry, 0, 0, 0);
    SetDacEntry(kDarkRedEntry, 15, 0, 0);
    for (uint8_t i = kRampFirst; i <= kRampLast; ++i) {
        uint8_t v = static_cast<uint8_t>(kRampStart + kRampStep * (i - kRampFirst));
        SetDacEntry(i, v, 0, v);
    }
}

void DrawBackdrop() {
    for (uint16_t y = 0; y < kBackdropRows; ++y) {
        for (uint16_t x = 0; x < kScreenWidth; ++x) {
            PutPixel(static_cast<uint16_t>(y * kScreenWidth + x), static_cast<ColorIndex>(y));
        }
    }
}
