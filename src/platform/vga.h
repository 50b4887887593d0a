// The VGA adapter and the video BIOS, as the show uses them: mode 13h,
// its frame buffer, the DAC, the vertical retrace and the ROM fonts.
#pragma once

#include <stdint.h>

#include "platform/pc.h"
#include "platform/video_modes.h"

typedef uint8_t ColorIndex;

// Video BIOS (interrupt 10h) font selectors for AX=1130h.
const uint8_t kRomFont8x8Selector = 3;   // codes 0 to 127
const uint8_t kRomFont8x16Selector = 6;  // codes 0 to 255

// The far address of a ROM glyph table, as the video BIOS hands it out:
// one byte per glyph row, top row first, bit 7 the leftmost pixel.
typedef FarAddress RomFont;

// Interrupt 10h AH=00h. Afterwards every frame-buffer byte is 0 and the
// BIOS default palette is loaded (entry 0 black, entry 15 white).
void SetVideoMode(uint8_t mode);

// Stores `colour` into all 64000 bytes, from offset 0 upward.
void FillScreen(ColorIndex colour);

// Writes the entry's index to the DAC write address (3C8h), then red,
// green and blue to the DAC data port (3C9h). The DAC keeps the low six
// bits of each component.
void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

// Returns at the end of a vertical retrace: waits for one to begin unless
// one is under way, then for it to end.
void WaitRetrace();

// Interrupt 10h AX=1130h: the address of the ROM font table for `selector`
// (ES:BP of the answer).
RomFont GetRomFont(uint8_t selector);

// The byte at `index` within a ROM font table, with the 16-bit offset
// arithmetic of a far pointer: the offset wraps inside the segment.
inline uint8_t ReadRomFontByte(RomFont font, uint16_t index) {
    return ReadFarByte(font.segment, static_cast<uint16_t>(font.offset + index));
}

// Writes one pixel at frame-buffer offset y*320 + x. A 16-bit offset cannot
// leave the 64 KiB window.
inline void PutPixel(uint16_t offset, ColorIndex colour) { WriteFrameBufferByte(offset, colour); }
