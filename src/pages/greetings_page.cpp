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
const PageLine kPromptSteps[17] = {
    {Rom8x8, 57, 180, MakeText("P")},
    {Rom8x8, 57, 180, MakeText(" r")},
    {Rom8x8, 57, 180, MakeText("  e")},
    {Rom8x8, 57, 180, MakeText("   s")},
    {Rom8x8, 57, 180, MakeText("    s")},
    {Rom8x8, 57, 180, MakeText("      a")},
    {Rom8x8, 57, 180, MakeText("       n")},
    {Rom8x8, 57, 180, MakeText("        y")},
    {Rom8x8, 57, 180, MakeText("          K")},
    {Rom8x8, 57, 180, MakeText("           e")},
    {Rom8x8, 57, 180, MakeText("            y")},
    {Rom8x8, 57, 180, MakeText("              t")},
    {Rom8x8, 57, 180, MakeText("               O")},
    {Rom8x8, 57, 180, MakeText("                 e")},
    {Rom8x8, 57, 180, MakeText("                  X")},
    {Rom8x8, 57, 180, MakeText("                   I")},
    {Rom8x8, 57, 180, MakeText("                    T")},
};

void ShowGreetingsPage() {
    DrawPageLines(kGreetingLines, 4);
    SelectRomFont(kRomFont8x8Selector);
    for (uint8_t step = 0; step < 17; ++step) {
        Pause(kPromptStepMs);
        DrawSparkleText8x8(kPromptSteps[step].x, kPromptSteps[step].y, kPromptSteps[step].text);
    }
}
