#include "colour_stops.h"

#include <cstdio>
#include <string>

namespace advert {

namespace {

constexpr unsigned kDacTop = 63;
constexpr unsigned kByteTop = 255;

std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') return unsigned(c - '0');
    if (c >= 'a' && c <= 'f') return unsigned(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return unsigned(c - 'A' + 10);
    return std::nullopt;
}

uint8_t ToDac(unsigned byte) { return static_cast<uint8_t>((byte * kDacTop + kByteTop / 2) / kByteTop); }

uint8_t ToByte(uint8_t dac) { return static_cast<uint8_t>((dac * kByteTop + kDacTop / 2) / kDacTop); }

// Step j of n along a straight line from a to b, to the nearest whole level.
uint8_t Between(uint8_t a, uint8_t b, size_t j, size_t n) {
    return static_cast<uint8_t>((a * (n - j) + b * j + n / 2) / n);
}

}  // namespace

std::optional<DacColour> ParseColourStop(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned components[3];
    for (int i = 0; i < 3; ++i) {
        auto high = HexDigit(text[1 + 2 * i]);
        auto low = HexDigit(text[2 + 2 * i]);
        if (!high || !low) return std::nullopt;
        components[i] = *high * 16 + *low;
    }
    return DacColour{ToDac(components[0]), ToDac(components[1]), ToDac(components[2])};
}

std::string ColourStopText(DacColour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", ToByte(colour.red), ToByte(colour.green), ToByte(colour.blue));
    return text;
}

std::vector<DacColour> SpreadStops(const std::vector<DacColour>& stops, size_t entries) {
    std::vector<DacColour> ramp(entries, stops.empty() ? DacColour{} : stops.front());
    if (stops.size() < 2) return ramp;
    size_t runs = stops.size() - 1;
    for (size_t k = 0; k < runs; ++k) {
        size_t first = entries * k / runs;
        size_t last = entries * (k + 1) / runs - 1;
        size_t n = last - first;
        const DacColour& a = stops[k];
        const DacColour& b = stops[k + 1];
        for (size_t j = 0; j <= n; ++j) {
            ramp[first + j] = n == 0 ? a
                                     : DacColour{Between(a.red, b.red, j, n), Between(a.green, b.green, j, n),
                                                 Between(a.blue, b.blue, j, n)};
        }
    }
    return ramp;
}

}  // namespace advert
