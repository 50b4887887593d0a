// Colour stops: "#RRGGBB" as a sysop picks a colour, taken to the DAC's
// six bits, and spread over a run of palette entries by the show's own
// rule (effects/colour_ramp.h), which the DOS program spreads by too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "advert.h"
#include "effects/colour_ramp.h"

namespace advert {

using ::kBackdropEntries;
using ::kBackdropFirstEntry;
using ::kLetteringEntries;
using ::kLetteringFirstEntry;

// "#RRGGBB" (hex digits of either case) with each component taken to the
// nearest of the DAC's 64 levels; none for anything else.
std::optional<DacColour> ParseColourStop(std::string_view text);

// "#RRGGBB" of the 8-bit colour nearest to a DAC colour, which
// ParseColourStop takes back to the same DAC colour.
std::string ColourStopText(DacColour colour);

// `entries` palette entries from `stops` (1 to entries / 2 + 1 of them).
std::vector<DacColour> SpreadStops(const std::vector<DacColour>& stops, size_t entries);

}  // namespace advert
