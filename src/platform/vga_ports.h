// The VGA's I/O ports and the Input Status 1 bits the program reads.
// Colour modes answer at 3Dxh, mode 7 at 3Bxh.
#pragma once

#include <stdint.h>

// The DAC: 256 palette entries of red, green and blue.
const uint16_t kDacReadAddressPort = 0x3C7;
const uint16_t kDacWriteAddressPort = 0x3C8;
const uint16_t kDacDataPort = 0x3C9;

// The CRT controller: index port, data port one above.
const uint16_t kCrtcIndexColour = 0x3D4;
const uint16_t kCrtcIndexMono = 0x3B4;

// Input Status 1.
const uint16_t kInputStatus1Colour = 0x3DA;
const uint16_t kInputStatus1Mono = 0x3BA;
const uint8_t kStatusDisplayInactive = 0x01;  // bit 0: outside the shown area
const uint8_t kStatusVerticalRetrace = 0x08;  // bit 3
