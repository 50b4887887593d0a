/*
 * Converts "#RRGGBB" text to six-bit DAC colours and back, and hands stops to the show's spreading
 * routine; both conversions round to the nearest level, so a DAC colour survives the trip through
 * text.
 */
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

// Half the divisor, added first, rounds to nearest: byte 128 gives (8064 + 127) / 255 = 32, which
// ToByte takes to (8160 + 31) / 63 = 130, and 130 comes back as 32.
uint8_t ToDac(unsigned byte) { return static_cast<uint8_t>((byte * kDacTop + kByteTop / 2) / kByteTop); }

uint8_t ToByte(uint8_t dac) { return static_cast<uint8_t>((dac * kByteTop + kDacTop / 2) / kDacTop); }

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
    // Seven characters and the closing zero: a component up to 63 scales to at most 255, two hex
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", ToByte(colour.red), ToByte(colour.green), ToByte(colour.blue));
    return text;
}

std::vector<DacColour> SpreadStops(const std::vector<DacColour>& stops, size_t entries) {
    static_assert(sizeof(DacColour) == sizeof(DacBytes) && alignof(DacColour) == alignof(DacBytes));
    std::vector<DacColour> ramp(entries);
    std::vector<DacBytes> from;
    for (const DacColour& stop : stops) from.push_back({stop.red, stop.green, stop.blue});
    std::vector<DacBytes> to(entries);
    // The counts narrow to 8 and 16 bits here, so at most 255 stops and 65535 entries get through
    // whole.
    SpreadColourStops(from.data(), static_cast<uint8_t>(from.size()), to.data(), static_cast<uint16_t>(entries));
    for (size_t i = 0; i < entries; ++i) ramp[i] = {to[i].red, to[i].green, to[i].blue};
    return ramp;
}

}  // namespace advert
