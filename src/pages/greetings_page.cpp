#include "pages/greetings_page.h"

#include "pages/table_lines.h"
#include "platform/long_pause.h"
#include "text/sparkle_text.h"

namespace {

// The reveal of Text's longest: the letter at position p alone, p cells
// on from the prompt's place, where the prompt drawn whole puts it; the
// spaces before it need no drawing (a ROM font's space is blank: it would
// light no pixel and take no random number), and a space is no step.
void RevealPrompt(const AdvertTable& table) {
    Text prompt = AdvertText(table, table.prompt);
    uint16_t x = table.promptX;
    for (Text letter = {prompt.bytes, 1}; letter.bytes < prompt.bytes + prompt.length; ++letter.bytes) {
        if (*letter.bytes != ' ') {
            PauseLong(table.promptLetterPauseMs);
            DrawSparkleText8x8(x, table.promptY, letter);
        }
        x = static_cast<uint16_t>(x + kCellWidth);
    }
}

}  // namespace

void ShowGreetingsPage() {
    const AdvertTable& table = *showAdvert;
    DrawTableLines(table, table.greetingLines, table.greetingLineCount);
    SelectRomFont(kRomFont8x8Selector);
    RevealPrompt(table);
}
