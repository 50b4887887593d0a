// Lettering in the video BIOS's ROM fonts: every lit pixel gets a random
// shade from a band of palette entries and casts a shadow one row down and
// two columns to the right.
#pragma once

#include <stdint.h>

#include "platform/byte_text.h"
#include "platform/vga.h"

// The glyph table the last SelectRomFont obtained from the video BIOS.
extern RomFont currentFont;

// Asks the video BIOS for the ROM font table of `selector` (3: 8x8,
// codes 0 to 127; 6: 8x16) and makes it current.
void SelectRomFont(uint8_t selector);

// Columns of a character cell: every ROM font is 8 pixels wide.
const uint16_t kCellWidth = 8;

// Draws `text` with the current font: character k (from 1) fills the cell
// whose left edge is column x + 8k, rows y to y + height - 1. Call the
// variant that matches the selected font; a glyph the current table does
// not hold draws nothing.
void DrawSparkleText8x8(uint16_t x, uint16_t y, Text text);
void DrawSparkleText8x16(uint16_t x, uint16_t y, Text text);
