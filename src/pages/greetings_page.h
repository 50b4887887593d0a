// The last scene: framed greetings, then the exit prompt revealed one
// letter at a time (the show as it comes: four greetings, a letter every
// 200 ms).
#pragma once

#include "pages/page_line.h"

// Code page 437 shades: light, medium, dark, full block.
#define FRAME_LEFT "\xB0\xB1\xB2\xDB"
#define FRAME_RIGHT "\xDB\xB2\xB1\xB0"

// The show's own greetings: kDefaultAdvert's (and adverts/zinthos.toml's).
inline constexpr PageLine kGreetingLines[4] = {
    {Rom8x16, 50, 30, MakeText(FRAME_LEFT "GLOAMSPIRAL wHQ" FRAME_RIGHT " ")},
    {Rom8x16, 50, 60, MakeText(FRAME_LEFT " QUORVELIN wHQ " FRAME_RIGHT " ")},
    {Rom8x16, 50, 90, MakeText(FRAME_LEFT "  TAMBEX UHQ   " FRAME_RIGHT)},
    {Rom8x16, 50, 120, MakeText(FRAME_LEFT "SKARPVINDELO HQ" FRAME_RIGHT)},
};

// "Press any Key tO eXIT", one text per letter: the letter at position p
// comes after p - 1 spaces, so it lands in cell p. All drawn in the 8x8
// font at the same place.
inline constexpr Text kPromptSteps[17] = {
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
const uint16_t kPromptX = 57;
const uint16_t kPromptY = 180;
const uint16_t kPromptStepMs = 200;

// Draws the advert table's greetings and reveals its prompt.
void ShowGreetingsPage();
