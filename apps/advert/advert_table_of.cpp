#include "advert_table_of.h"

#include <cstring>
#include <stdexcept>

#include "advert_limits.h"
#include "colour_stops.h"

namespace advert {

namespace {

static_assert(kMostLinesOnAPage == kAdvertMostLines, "the table holds as many lines as a page may have");
static_assert(kMostTextBytes == kAdvertMostTextBytes, "the table holds as much text as an advert may have");
static_assert(kBackdropFirstEntry + kBackdropEntries <= kScenePaletteEntries);
static_assert(kLetteringFirstEntry + kLetteringEntries <= kScenePaletteEntries);

// Copies texts into the table one after another. The reader holds an
// advert to the limits already; a fault here is a program's own.
struct TextPacker {
    AdvertTable& table;
    uint16_t used = 0;

    void Pack(const std::string& text, AdvertSpan& span) {
        if (text.size() > UINT8_MAX || text.size() > size_t{kAdvertMostTextBytes} - used) {
            throw std::length_error("advert texts past the show's table");
        }
        span.start = used;
        span.length = static_cast<uint8_t>(text.size());
        text.copy(table.textBytes + used, text.size());
        used = static_cast<uint16_t>(used + text.size());
    }
};

uint8_t PackLines(TextPacker& packer, const std::vector<Line>& lines, AdvertLine* to) {
    if (lines.size() > kAdvertMostLines) throw std::length_error("advert lines past the show's table");
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        to[i].font = line.font == Font::Rom8x8 ? Rom8x8 : Rom8x16;
        to[i].x = line.x;
        to[i].y = line.y;
        packer.Pack(line.text, to[i].text);
    }
    return static_cast<uint8_t>(lines.size());
}

void PaintEntries(AdvertTable& table, const std::vector<DacColour>& stops, size_t first, size_t count) {
    std::vector<DacColour> ramp = SpreadStops(stops, count);
    for (size_t i = 0; i < count; ++i) table.scenePalette[first + i] = {ramp[i].red, ramp[i].green, ramp[i].blue};
}

}  // namespace

AdvertTable TableOf(const Advert& advert) {
    // Zero to the last byte of padding, field by field after that: the DOS
    // program's copy is packed from these bytes (packed_advert.h), which
    // so come out the same on every run.
    AdvertTable table;
    std::memset(&table, 0, sizeof table);
    TextPacker packer{table};
    table.advertLineCount = PackLines(packer, advert.advertLines, table.advertLines);
    table.greetingLineCount = PackLines(packer, advert.greetingLines, table.greetingLines);
    packer.Pack(advert.prompt.text, table.prompt);
    table.promptX = advert.prompt.x;
    table.promptY = advert.prompt.y;
    table.promptLetterPauseMs = advert.prompt.letterPauseMs;
    table.blackBeforeTheFlashMs = advert.blackBeforeFlashMs;
    table.advertHoldMs = advert.advertHoldMs;
    // Three bytes an entry, no padding: whole entries copy as they are.
    for (uint16_t i = 0; i < kScenePaletteEntries; ++i)
        table.scenePalette[i] = BuiltInSceneEntry(static_cast<uint8_t>(i));
    PaintEntries(table, advert.backdropStops, kBackdropFirstEntry, kBackdropEntries);
    PaintEntries(table, advert.letteringStops, kLetteringFirstEntry, kLetteringEntries);
    return table;
}

}  // namespace advert
