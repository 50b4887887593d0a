// A board's own advert as the show plays it: the lines of its two pages,
// the exit prompt, the two pauses and the colours. advert_reader.h reads
// one from an advert file; every value here has passed its checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace advert {

enum class Font : uint8_t { Rom8x8, Rom8x16 };

// Rows a glyph of the font covers; its shadow falls one row further down.
constexpr uint16_t GlyphHeight(Font font) { return font == Font::Rom8x8 ? 8 : 16; }

// One line of lettering: character k (from 1) of `text` fills the cell
// whose left edge is column x + 8k, rows y on.
struct Line {
    Font font = Font::Rom8x8;
    uint16_t x = 0;
    uint16_t y = 0;
    std::string text;  // code page 437 bytes

    bool operator==(const Line&) const = default;
};

// The exit prompt, drawn in the 8x8 font one step at a time: the
// character at position p (from 1) lands in cell p, a pause before each
// step; a space is a step with nothing to draw (prompt_steps.h).
struct Prompt {
    std::string text;  // code page 437 bytes, codes 0 to 127
    uint16_t x = 0;
    uint16_t y = 0;
    uint32_t letterPauseMs = 0;

    bool operator==(const Prompt&) const = default;
};

// A palette entry as the DAC holds it: 0 to 63 a component.
struct DacColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const DacColour&) const = default;
};

struct Advert {
    std::vector<Line> advertLines;    // over the backdrop, in drawing order
    std::vector<Line> greetingLines;  // on black, in drawing order
    Prompt prompt;
    uint32_t blackBeforeFlashMs = 0;
    uint32_t advertHoldMs = 0;
    // Colour stops, spread over the palette entries by colour_stops.h's
    // rule: the backdrop's over entries 0 to 127 (row y of the backdrop
    // has colour y), the lettering's over its shade band, 137 to 144.
    std::vector<DacColour> backdropStops;
    std::vector<DacColour> letteringStops;

    bool operator==(const Advert&) const = default;
};

}  // namespace advert
