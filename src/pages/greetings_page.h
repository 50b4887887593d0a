// The last scene: four framed greetings, then the exit prompt revealed one
// letter every 200 ms.
#pragma once

#include "pages/page_line.h"

extern const PageLine kGreetingLines[4];
extern const PageLine kPromptSteps[17];

const uint16_t kPromptStepMs = 200;

void ShowGreetingsPage();
