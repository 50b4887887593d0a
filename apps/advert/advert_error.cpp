/*
 * Puts a fault on one line, leaving out the place when the line is 0 and the choices when there
 * are none.
 */
#include "advert_error.h"

namespace advert {

std::string FormatError(std::string_view file, const Error& error) {
    std::string text(file);
    if (error.line > 0) text += ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
    text += ": " + error.what;
    if (!error.allowed.empty()) text += " (allowed: " + error.allowed + ")";
    return text;
}

}  // namespace advert
