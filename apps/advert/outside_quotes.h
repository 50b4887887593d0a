// The first character outside TOML's strings and comments that is not
// ASCII. TOML allows such characters only inside those, and the toml++
// of Debian 12 (3.3.0) reaches __builtin_unreachable when it asks whether
// some of them are whitespace (is_non_ascii_horizontal_whitespace):
// refusing them before it parses loses no file it would have read.
#pragma once

#include <optional>
#include <string_view>

#include "utf8.h"

namespace advert {

// `text` is well-formed UTF-8.
std::optional<TextPlace> FirstNonAsciiOutsideQuotes(std::string_view text);

}  // namespace advert
