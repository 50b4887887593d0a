// Where a character of a TOML string value stands in the file: the parser
// tells where the value begins, and an error about one character of a
// text points at that character, escapes and multi-line strings
// included.
#pragma once

#include <cstddef>
#include <string_view>

#include "utf8.h"

namespace advert {

// The place of character `index` (from 0) of the string value whose
// opening quote is at `value`, in `source` (well-formed UTF-8); `value`
// itself when the source there is not a string as expected.
TextPlace CharacterPlace(std::string_view source, TextPlace value, size_t index);

}  // namespace advert
