// The stage for the advert: the scene palette and the gradient backdrop.
#pragma once

// Entries 0 to 63 black to blue, 64 to 127 blue through purple to red
// (red written as the entry's own number, of which the DAC keeps the low
// six bits), 128 the shadow's black, 129 a dark red, 130 to 145 the
// lettering's purple ramp.
void SetupScenePalette();

// Colour index y into every pixel of row y, rows 0 to 127.
void DrawBackdrop();
