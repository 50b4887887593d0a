#include "effects/scene.h"

#include "platform/vga.h"
#include "show/advert_table.h"

namespace {
const uint16_t kBackdropRows = 128;
}  // namespace

void SetupScenePalette() {
    for (uint8_t i = 0; i < kScenePaletteEntries; ++i) {
        const DacBytes& entry = showAdvert->scenePalette[i];
        SetDacEntry(i, entry.red, entry.green, entry.blue);
    }
}

void DrawBackdrop() {
    for (uint16_t y = 0; y < kBackdropRows; ++y) {
        for (uint16_t x = 0; x < kScreenWidth; ++x) {
            PutPixel(static_cast<uint16_t>(y * kScreenWidth + x), static_cast<ColorIndex>(y));
        }
    }
}
