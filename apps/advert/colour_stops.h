// Colour stops: "#RRGGBB" as a sysop picks a colour, taken to the DAC's
// six bits, and spread over a run of palette entries.
//
// The rule: N stops cut the entries into N - 1 runs as equal as whole
// entries allow (run k begins at entry count × k / (N - 1)); each run
// starts exactly on its first stop, ends exactly on its second and goes
// in a straight line between, rounded to the nearest step. A stop between
// two runs so shows on two neighbouring entries, as the backdrop's blue
// does today on entries 63 and 64. One stop colours every entry alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "advert.h"

namespace advert {

// Entries 0 to 127: row y of the backdrop has colour y.
constexpr size_t kBackdropFirstEntry = 0;
constexpr size_t kBackdropEntries = 128;
// Entries 137 to 144: the 8x8 lettering draws from 137 to 143, the 8x16
// lettering from 140 to 144.
constexpr size_t kLetteringFirstEntry = 137;
constexpr size_t kLetteringEntries = 8;

// "#RRGGBB" (hex digits of either case) with each component taken to the
// nearest of the DAC's 64 levels; none for anything else.
std::optional<DacColour> ParseColourStop(std::string_view text);

// "#RRGGBB" of the 8-bit colour nearest to a DAC colour, which
// ParseColourStop takes back to the same DAC colour.
std::string ColourStopText(DacColour colour);

// `entries` palette entries from `stops` (1 to entries / 2 + 1 of them).
std::vector<DacColour> SpreadStops(const std::vector<DacColour>& stops, size_t entries);

}  // namespace advert
