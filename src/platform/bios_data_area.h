// Fields of the BIOS data area (segment 0040h) the services read and write.
#pragma once

#include <stdint.h>

const uint16_t kBiosDataSegment = 0x0040;
const uint16_t kBdaKeyboardHead = 0x001A;         // word: offset of the oldest keystroke
const uint16_t kBdaKeyboardTail = 0x001C;         // word: offset of the next free slot
const uint16_t kBdaKeyboardBuffer = 0x001E;       // 16 words
const uint16_t kBdaVideoMode = 0x0049;            // byte
const uint16_t kBdaColumns = 0x004A;              // word
const uint16_t kBdaPageStart = 0x004E;            // word: byte offset of the active page
const uint16_t kBdaCursorPage0 = 0x0050;          // word: column in the low byte, row in the high
const uint16_t kBdaCrtcPort = 0x0063;             // word: 3D4h colour, 3B4h monochrome
const uint16_t kBdaTimerTicks = 0x006C;           // dword: 18.2065 ticks a second
const uint16_t kBdaRowsMinusOne = 0x0084;         // byte (EGA and later)
const uint16_t kBdaCharHeight = 0x0085;           // word: scan lines per character
const uint16_t kBdaKeyboardBufferStart = 0x0080;  // word
const uint16_t kBdaKeyboardBufferEnd = 0x0082;    // word
