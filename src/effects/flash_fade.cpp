#include "effects/flash_fade.h"

#include "platform/long_pause.h"
#include "platform/services.h"
#include "platform/vga.h"

namespace {
const ColorIndex kFloodColour = 15;
const uint8_t kGreyLevels = 64;
}  // namespace

void FlashFade(uint32_t preDelayMs) {
    PauseLong(preDelayMs);
    FillScreen(kFloodColour);
    for (uint8_t i = 0; i < kGreyLevels; ++i) SetDacEntry(i, i, i, i);
    for (uint8_t level = kGreyLevels; level-- > 0;) {
        WaitRetrace();
        FillScreen(level);
    }
}
