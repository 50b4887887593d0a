// An advert as the show's advert table (show/advert_table.h): what the
// emulated PC plays (to_show.h) and what the DOS program carries packed
// (packed_advert.h), built once for both.
#pragma once

#include "advert.h"
#include "show/advert_table.h"

namespace advert {

// The table: lines, prompt, pauses and texts, and the palette's entries
// 0 to 145, the stops spread over the backdrop's and the lettering's
// (colour_stops.h) and the show's own elsewhere (the shadow's 128, 129 to
// 136 and 145, which nothing draws with). Every other byte is zero.
AdvertTable TableOf(const Advert& advert);

}  // namespace advert
