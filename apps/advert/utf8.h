// UTF-8 as an advert file must hold it: checked before the TOML parser
// sees a byte, so that a wrong encoding is reported as such, with its
// place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace advert {

struct TextPlace {
    uint32_t line;    // from 1
    uint32_t column;  // from 1, in characters
};

// Where the first byte that is not well-formed UTF-8 lies (overlong
// forms, surrogates and code points past U+10FFFF included); none when
// the whole text is well formed.
std::optional<TextPlace> FirstInvalidUtf8(std::string_view text);

// The character at `at` of well-formed UTF-8, and moves `at` past it.
char32_t NextCharacter(std::string_view text, size_t& at);

// UTF-8 for one character.
std::string Utf8(char32_t character);

}  // namespace advert
