// Reads an advert file: TOML in UTF-8, every key optional, each one left
// out taken from the show as it is (default_advert.h); an empty file is
// that show. Nothing of the file is trusted: its size, its encoding,
// every key, type, place, text and time is checked against
// advert_limits.h, and every fault found is returned, not printed.
//
// The keys, with the file that lists them all with their defaults and
// limits in adverts/zinthos.toml:
//   [advert]    lines = [{font = "8x16", x = 65, y = 10, text = "..."}, ...]
//   [greetings] lines = [...]
//   [prompt]    text, x, y, letter_pause_ms
//   [times]     black_before_flash_ms, advert_hold_ms
//   [colours]   backdrop = ["#RRGGBB", ...], lettering = [...]
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "advert.h"
#include "advert_error.h"

namespace advert {

// The advert, or what is wrong with the file (one or more faults, in the
// order they stand in the file).
struct ReadResult {
    std::optional<Advert> advert;
    std::vector<Error> errors;
};

ReadResult ReadAdvert(std::string_view fileBytes);

// The show as it is: adverts/zinthos.toml, read once.
const Advert& DefaultAdvert();

}  // namespace advert
