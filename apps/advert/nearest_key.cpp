/*
 * Measures the edit distance from a mistyped key to every known one, keeps the smallest, and drops
 * it if it is too far off to suggest.
 */
#include "nearest_key.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace advert {

namespace {

// Keys longer than this are no slip of a known key, and are not compared:
// it bounds the work a hostile file can ask for.
constexpr size_t kLongestComparedKey = 64;

// The cast matters: tolower is undefined for negative values other than EOF, which bytes from 80h
// up can be in a signed char.
char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Optimal string alignment distance.
size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i characters of a into the first j of b.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours costs one edit, not two: "tiem" is 1 from "time".
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string_view> NearestKey(std::string_view key, std::span<const std::string_view> known) {
    if (key.size() > kLongestComparedKey) return std::nullopt;
    std::optional<std::string_view> nearest;
    size_t nearestDistance = 0;
    for (std::string_view candidate : known) {
        size_t distance = EditDistance(key, candidate);
        // Strictly less, so on a tie the key earlier in the list wins.
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    if (!nearest) return std::nullopt;
    // The allowance grows with the known key's length: 2 edits up to 8 characters, 5 for the 15 of
    // "letter_pause_ms".
    size_t near = std::max<size_t>(2, nearest->size() / 3);
    if (nearestDistance > near) return std::nullopt;
    return nearest;
}

}  // namespace advert
