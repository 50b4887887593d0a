// A fault in an advert file, as a sysop can act on it: where, what is
// wrong, and what would be accepted there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace advert {

struct Error {
    uint32_t line = 0;    // from 1; 0 for the file as a whole
    uint32_t column = 0;  // from 1, in characters
    std::string what;
    std::string allowed;  // empty where there is nothing to choose from

    bool operator==(const Error&) const = default;
};

// "FILE:LINE:COL: what (allowed: ...)", or "FILE: what ..." for the file
// as a whole, as compilers and editors show a place in a file.
std::string FormatError(std::string_view file, const Error& error);

}  // namespace advert
