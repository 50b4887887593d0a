// One line of lettering on a page: the ROM font it is drawn in, where, and
// what.
#pragma once

#include <stdint.h>

#include "platform/byte_text.h"

enum LineFont : uint8_t { Rom8x8, Rom8x16 };

struct PageLine {
    LineFont font;
    uint16_t x;
    uint16_t y;
    Text text;
};

// Draws one line in its font, asking the video BIOS for that font first
// when `selectFont` (a page selects a font only where it changes).
void DrawPageLine(const PageLine& line, bool selectFont);

// Draws `lines` in order, selecting each line's ROM font when it differs
// from the one before.
void DrawPageLines(const PageLine* lines, uint8_t count);
