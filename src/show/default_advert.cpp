// kDefaultAdvert: the pages' own lines, prompt, pauses and palette packed
// into a table by the compiler, so that the table is constant data with
// no constructor to run, and byte for byte what the show has always
// drawn and written to the DAC.
#include "effects/scene.h"
#include "pages/advert_page.h"
#include "pages/greetings_page.h"
#include "show/advert_table.h"
#include "show/show.h"

namespace {

// Appends `text` to the table's text bytes.
constexpr AdvertSpan Pack(AdvertTable& table, uint16_t& used, Text text) {
    AdvertSpan span = {used, text.length};
    for (uint8_t i = 0; i < text.length; ++i) table.textBytes[used++] = text.bytes[i];
    return span;
}

template <size_t N>
constexpr uint8_t PackLines(AdvertTable& table, uint16_t& used, AdvertLine* to, const PageLine (&from)[N]) {
    static_assert(N <= kAdvertMostLines);
    for (size_t i = 0; i < N; ++i) to[i] = {from[i].font, from[i].x, from[i].y, Pack(table, used, from[i].text)};
    return static_cast<uint8_t>(N);
}

// The prompt's text from its steps: each step's last character in the
// cell the step puts it in, spaces between.
constexpr AdvertSpan PackPrompt(AdvertTable& table, uint16_t& used) {
    const Text& last = kPromptSteps[sizeof kPromptSteps / sizeof kPromptSteps[0] - 1];
    AdvertSpan span = {used, last.length};
    for (uint8_t i = 0; i < last.length; ++i) table.textBytes[used + i] = ' ';
    for (const Text& step : kPromptSteps) table.textBytes[used + step.length - 1] = step.bytes[step.length - 1];
    used = static_cast<uint16_t>(used + last.length);
    return span;
}

constexpr AdvertTable BuildDefaultAdvert() {
    AdvertTable table = {};
    uint16_t used = 0;
    table.advertLineCount = PackLines(table, used, table.advertLines, kAdvertLines);
    table.greetingLineCount = PackLines(table, used, table.greetingLines, kGreetingLines);
    table.prompt = PackPrompt(table, used);
    table.promptX = kPromptX;
    table.promptY = kPromptY;
    table.promptLetterPauseMs = kPromptStepMs;
    table.blackBeforeTheFlashMs = kBlackBeforeTheFlashMs;
    table.advertHoldMs = kAdvertHoldMs;
    for (uint16_t i = 0; i < kScenePaletteEntries; ++i) {
        table.scenePalette[i] = BuiltInSceneEntry(static_cast<uint8_t>(i));
    }
    return table;
}

}  // namespace

constinit const AdvertTable kDefaultAdvert = BuildDefaultAdvert();

const AdvertTable* showAdvert = &kDefaultAdvert;
