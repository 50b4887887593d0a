// The last scene: four framed greetings, then the exit prompt revealed one
// letter every 200 ms.
#pragma once

#include "pages/page_line.h"

extern const PageLine kGreetingLines[4];

// The exit prompt, one text per letter, all drawn in the 8x8 font at the
// same place.
extern const Text kPromptSteps[17];
const uint16_t kPromptX = 57;
const uint16_t kPromptY = 180;
const uint16_t kPromptStepMs = 200;

void ShowGreetingsPage();
