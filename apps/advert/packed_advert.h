// An advert packed as the DOS program carries it, laid out as
// show/packed_advert.h says, from which the program's start-up reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "advert.h"

namespace advert {

// Every value has passed the reader's checks, which keep it inside the
// table; a value past them is the program's own fault and throws
// std::length_error.
std::vector<uint8_t> PackAdvert(const Advert& advert);

}  // namespace advert
