// Colour stops spread over a run of palette entries: how an advert's few
// colours become the backdrop's ramp and the lettering's shade band.
//
// The rule: N stops cut the entries into N - 1 runs as equal as whole
// entries allow (run k begins at entry count × k / (N - 1)); each run
// starts exactly on its first stop, ends exactly on its second and goes
// in a straight line between, rounded to the nearest step. A stop between
// two runs so shows on two neighbouring entries, as the backdrop's blue
// does in the show as it comes on entries 63 and 64. One stop colours
// every entry alike; none leaves the entries as they are.
#pragma once

#include <stdint.h>

#include "effects/scene.h"

// Entries 0 to 127: row y of the backdrop has colour y.
const uint16_t kBackdropFirstEntry = 0;
const uint16_t kBackdropEntries = 128;
// Entries 137 to 144: the 8x8 lettering draws from 137 to 143, the 8x16
// lettering from 140 to 144.
const uint16_t kLetteringFirstEntry = 137;
const uint16_t kLetteringEntries = 8;

// `entries` palette entries from `stops` (components 0 to 63).
void SpreadColourStops(const DacBytes* stops, uint8_t stopCount, DacBytes* to, uint16_t entries);
