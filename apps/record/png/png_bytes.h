// An indexed PNG made in memory, so that its bytes go out through the
// recorder's own outputs, whose errors name the real cause (libpng only
// knows that a write failed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "indexed_png.h"

namespace record {

// `name` is for messages. Throws std::runtime_error.
std::vector<uint8_t> EncodePng(const host::IndexedImage& picture, const std::string& name);

}  // namespace record
