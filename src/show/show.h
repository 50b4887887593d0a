// The show: its scenes in their fixed order, the key wait and the ending.
#pragma once

#include <stdint.h>

// The show's own pre-delays of the two flash fades (kDefaultAdvert's):
// black before the first flash, and how long the finished advert stays
// before the second.
const uint16_t kBlackBeforeTheFlashMs = 1000;
const uint16_t kAdvertHoldMs = 5500;

// The program's entry logic, playing the advert table's scenes
// (showAdvert). Does not return: it ends the program.
[[noreturn]] void RunShow();

// Writes the two farewell lines to the text screen.
void WriteFarewell();
