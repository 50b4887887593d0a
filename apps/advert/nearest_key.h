// The known key a mistyped one most likely meant.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace advert {

// The key of `known` fewest single-character edits (insert, delete,
// replace, swap of neighbours) away from `key`, ignoring case; none when
// even the nearest is too far to be a slip (more than a third of its
// length, at least two edits always counting as near).
std::optional<std::string_view> NearestKey(std::string_view key, std::span<const std::string_view> known);

}  // namespace advert
