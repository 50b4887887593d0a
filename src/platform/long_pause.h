// Pauses longer than Pause's 65,535 ms: an advert may hold for up to ten
// minutes.
#pragma once

#include <stdint.h>

// Pause in pieces of a minute, each a whole number of timer counts, so
// that the pieces add up to what one Pause of the whole would wait; one
// Pause for anything up to a minute (0 included), as the show has always
// paused.
void PauseLong(uint32_t milliseconds);
