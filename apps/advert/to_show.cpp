#include "to_show.h"

#include <algorithm>
#include <stdexcept>

#include "advert_limits.h"
#include "colour_stops.h"
#include "prompt_steps.h"

namespace advert {

namespace {

static_assert(kMostLinesOnAPage == kAdvertMostLines, "the table holds as many lines as a page may have");
static_assert(kMostTextBytes == kAdvertMostTextBytes, "the table holds as much text as an advert may have");
static_assert(kBackdropFirstEntry + kBackdropEntries <= kScenePaletteEntries);
static_assert(kLetteringFirstEntry + kLetteringEntries <= kScenePaletteEntries);

// Copies texts into the table one after another. The reader holds an
// advert to the limits already; a fault here is a program's own.
struct TextPacker {
    emu::AdvertData& table;
    uint16_t used = 0;

    AdvertSpan Pack(const std::string& text) {
        if (text.size() > UINT8_MAX || text.size() > size_t{kAdvertMostTextBytes} - used) {
            throw std::length_error("advert texts past the show's table");
        }
        AdvertSpan span = {used, static_cast<uint8_t>(text.size())};
        text.copy(table.textBytes + used, text.size());
        used = static_cast<uint16_t>(used + text.size());
        return span;
    }
};

uint8_t PackLines(TextPacker& packer, const std::vector<Line>& lines, AdvertLine* to) {
    if (lines.size() > kAdvertMostLines) throw std::length_error("advert lines past the show's table");
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        to[i] = {line.font == Font::Rom8x8 ? Rom8x8 : Rom8x16, line.x, line.y, packer.Pack(line.text)};
    }
    return static_cast<uint8_t>(lines.size());
}

void PaintEntries(emu::AdvertData& table, const std::vector<DacColour>& stops, size_t first, size_t count) {
    std::vector<DacColour> ramp = SpreadStops(stops, count);
    for (size_t i = 0; i < count; ++i) table.scenePalette[first + i] = {ramp[i].red, ramp[i].green, ramp[i].blue};
}

}  // namespace

emu::AdvertData ToShow(const Advert& advert) {
    emu::AdvertData table = emu::DefaultAdvertData();
    std::fill(std::begin(table.textBytes), std::end(table.textBytes), 0);
    TextPacker packer{table};
    table.advertLineCount = PackLines(packer, advert.advertLines, table.advertLines);
    table.greetingLineCount = PackLines(packer, advert.greetingLines, table.greetingLines);
    table.prompt = packer.Pack(advert.prompt.text);
    table.promptX = advert.prompt.x;
    table.promptY = advert.prompt.y;
    table.promptLetterPauseMs = advert.prompt.letterPauseMs;
    table.blackBeforeTheFlashMs = advert.blackBeforeFlashMs;
    table.advertHoldMs = advert.advertHoldMs;
    PaintEntries(table, advert.backdropStops, kBackdropFirstEntry, kBackdropEntries);
    PaintEntries(table, advert.letteringStops, kLetteringFirstEntry, kLetteringEntries);
    return table;
}

}  // namespace advert
