#include "text/sparkle_text.h"

#include "text/random.h"

RomFont currentFont PROGRAM_STATE;

namespace {

// How many bytes the current table holds: glyphs past its end are never
// read. 0 until a font is selected, and for selectors this renderer does
// not know.
uint16_t currentFontBytes PROGRAM_STATE;

const ColorIndex kShadowColour = 128;

struct Variant {
    uint8_t height;   // rows per glyph, and bytes per glyph in the table
    ColorIndex base;  // first colour of the lettering band
    uint16_t range;   // how many colours the band has
};

const Variant k8x8 = {8, 137, 7};    // entries 137 to 143
const Variant k8x16 = {16, 140, 5};  // entries 140 to 144

uint16_t TableBytes(uint8_t selector) {
    switch (selector) {
    case 2: return 256 * 14;  // 8x14
    case 3: return 128 * 8;   // 8x8, codes 0 to 127
    case 4: return 128 * 8;   // 8x8, codes 128 to 255
    case 6: return 256 * 16;  // 8x16
    default: return 0;
    }
}

void DrawSparkleText(const Variant& variant, uint16_t x, uint16_t y, Text text) {
    for (uint16_t k = 1; k <= text.length; ++k) {
        uint8_t code = TextByte(text, static_cast<uint8_t>(k - 1));
        uint16_t glyph = static_cast<uint16_t>(code * variant.height);
        if (glyph + variant.height > currentFontBytes) continue;
        uint16_t cellLeft = static_cast<uint16_t>(x + kCellWidth * k);
        for (uint8_t r = 0; r < variant.height; ++r) {
            uint8_t bits = ReadRomFontByte(currentFont, static_cast<uint16_t>(glyph + r));
            uint16_t row = static_cast<uint16_t>((y + r) * kScreenWidth);
            uint16_t rowBelow = static_cast<uint16_t>(row + kScreenWidth);
            for (uint8_t c = 0; c < 8; ++c) {
                if (!(bits & (0x80 >> c))) continue;
                PutPixel(static_cast<uint16_t>(rowBelow + cellLeft + c + 2), kShadowColour);
                uint16_t v = NextRandom(variant.range);
                PutPixel(static_cast<uint16_t>(row + cellLeft + c), static_cast<ColorIndex>(variant.base + v));
            }
        }
    }
}

}  // namespace

void SelectRomFont(uint8_t selector) {
    currentFont = GetRomFont(selector);
    currentFontBytes = TableBytes(selector);
}

void DrawSparkleText8x8(uint16_t x, uint16_t y, Text text) { DrawSparkleText(k8x8, x, y, text); }

void DrawSparkleText8x16(uint16_t x, uint16_t y, Text text) { DrawSparkleText(k8x16, x, y, text); }
