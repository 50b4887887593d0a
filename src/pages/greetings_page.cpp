#include "pages/greetings_page.h"

#include "platform/services.h"
#include "text/sparkle_text.h"

// Code page 437 shades: light, medium, dark, full block.
#define FRAME_LEFT "\xB0\xB1\xB2\xDB"
#define FRAME_RIGHT "\xDB\xB2\xB1\xB0"

const PageLine kGreetingLines[4] = {
    {Rom8x16, 50, 30, MakeText(FRAME_LEFT "GLOAMSPIRAL wHQ" FRAME_RIGHT " ")},
    {Rom8x16, 50, 60, MakeText(FRAME_LEFT " QUORVELIN wHQ " FRAME_RIGHT " ")},
    {Rom8x16, 50, 90, MakeText(FRAME_LEFT "  TAMBEX UHQ   " FRAME_RIGHT)},
    {Rom8x16, 50, 120, MakeText(FRAME_LEFT "SKARPVINDELO HQ" FRAME_RIGHT)},
};

// "Press any Key tO eXIT", one text per letter: the letter at position p
// comes after p - 1 spaces, so it lands in cell p.
const Text kPromptSteps[17] = {
    MakeText("P"),
    MakeText(" r"),
    MakeText("  e"),
    MakeText("   s"),
    MakeText("    s"),
    MakeText("      a"),
    MakeText("       n"),
    MakeText("        y"),
    MakeText("          K"),
    MakeText("           e"),
    MakeText("            y"),
    MakeText("              t"),
    MakeText("               O"),
    MakeText("                 e"),
    MakeText("                  X"),
    MakeText("                   I"),
    MakeText("                    T"),
};

void ShowGreetingsPage() {
    DrawPageLines(kGreetingLines, 4);
    SelectRomFont(kRomFont8x8Selector);
    for (uint8_t step = 0; step < 17; ++step) {
        Pause(kPromptStepMs);
        DrawSparkleText8x8(kPromptX, kPromptY, kPromptSteps[step]);
    }
}
