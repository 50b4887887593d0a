// Code page 437, the PC's character set, which the ROM fonts draw: a
// Unicode character as the byte that draws it, and back.
#pragma once

#include <cstdint>
#include <optional>

namespace advert {

// The byte of code page 437 that draws `character`; none for a character
// the code page lacks, for U+0000 and for the control characters (whose
// codes draw pictures, written as the pictures themselves: ☺ is 01h).
std::optional<uint8_t> ToCodePage437(char32_t character);

// The character that `code` draws; 0 for code 00h, which draws nothing.
char32_t FromCodePage437(uint8_t code);

}  // namespace advert
