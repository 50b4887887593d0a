#include "pages/greetings_page.h"

#include "platform/services.h"
#include "text/sparkle_text.h"

#if defined(ZINTHOS_BUILT_IN_ADVERT)

void ShowGreetingsPage() {
    DrawPageLines(kGreetingLines, 4);
    SelectRomFont(kRomFont8x8Selector);
    for (uint8_t step = 0; step < 17; ++step) {
        Pause(kPromptStepMs);
        DrawSparkleText8x8(kPromptX, kPromptY, kPromptSteps[step]);
    }
}

#else

#include "pages/table_lines.h"
#include "platform/long_pause.h"

namespace {

// The reveal of Text's longest: each step is the letter after as many
// spaces as stand before it in the prompt, drawn at the prompt's place,
// so that the spaces' cells are read and left blank as a line's are.
void RevealPrompt(const AdvertTable& table) {
    Text prompt = AdvertText(table, table.prompt);
    char step[255];
    for (uint8_t p = 0; p < prompt.length; ++p) step[p] = ' ';
    for (uint8_t p = 0; p < prompt.length; ++p) {
        char letter = prompt.bytes[p];
        if (letter == ' ') continue;
        PauseLong(table.promptLetterPauseMs);
        step[p] = letter;
        DrawSparkleText8x8(table.promptX, table.promptY, Text{step, static_cast<uint8_t>(p + 1)});
        step[p] = ' ';
    }
}

}  // namespace

void ShowGreetingsPage() {
    const AdvertTable& table = *showAdvert;
    DrawTableLines(table, table.greetingLines, table.greetingLineCount);
    SelectRomFont(kRomFont8x8Selector);
    RevealPrompt(table);
}

#endif
