// The first character other than ASCII that the toml++ of Debian 12
// (3.3.0) would ask whether it is whitespace: outside TOML's strings and
// comments, and where a line-ending backslash in a multi-line string
// trims the white space that follows it. For some such characters that
// question (is_non_ascii_horizontal_whitespace) reaches
// __builtin_unreachable, so the reader refuses the file before toml++
// parses it. Outside strings and comments TOML allows none of them, so
// no file is lost there; after a line-ending backslash the character is
// refused with a way to write it (an escape, or a space before it).
#pragma once

#include <optional>
#include <string_view>

#include "utf8.h"

namespace advert {

struct UnsafeNonAscii {
    TextPlace place;
    bool afterLineEndingBackslash = false;  // else: outside strings and comments
};

// `text` is well-formed UTF-8.
std::optional<UnsafeNonAscii> FirstUnsafeNonAscii(std::string_view text);

}  // namespace advert
