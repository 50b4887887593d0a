// The interrupts the program calls or hooks, as the PC BIOS and DOS
// number them.
#pragma once

#include <stdint.h>

const uint8_t kVideoBiosInterrupt = 0x10;
const uint8_t kKeyboardBiosInterrupt = 0x16;
const uint8_t kCtrlBreakInterrupt = 0x1B;  // the keyboard BIOS calls it on Ctrl-Break
const uint8_t kDosInterrupt = 0x21;
