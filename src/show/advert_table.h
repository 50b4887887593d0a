// The advert the show plays, as plain data: the lines of its two pages,
// the exit prompt, the two pauses and the scene palette. A fixed layout
// with no pointers, so that a table is a value a host can copy and hand
// to the emulated PC; texts are spans of the table's own text bytes.
//
// The show reads the program-wide `showAdvert`. On a host it points at
// the show as it comes (kDefaultAdvert, show/default_advert.cpp) until a
// host points it elsewhere for a run; the DOS program points it at a
// table in its BSS, read from the packed advert it carries
// (show/packed_advert.h): a table this size would not fit its 4 KiB.
#pragma once

#include <stdint.h>

#include "effects/scene.h"
#include "pages/page_line.h"
#include "platform/byte_text.h"

// Lines on each page, and the bytes of text of every line and the prompt
// together.
const uint8_t kAdvertMostLines = 32;
const uint16_t kAdvertMostTextBytes = 2048;

// Bytes of the table's text, from `start`.
struct AdvertSpan {
    uint16_t start;
    uint8_t length;
};

struct AdvertLine {
    LineFont font;
    uint16_t x;
    uint16_t y;
    AdvertSpan text;
};

struct AdvertTable {
    uint8_t advertLineCount;
    uint8_t greetingLineCount;
    AdvertLine advertLines[kAdvertMostLines];    // over the backdrop, in drawing order
    AdvertLine greetingLines[kAdvertMostLines];  // on black, in drawing order
    // The exit prompt, in the 8x8 font: the character at position p (from
    // 1) lands in cell p, a pause before each that is not a space.
    AdvertSpan prompt;
    uint16_t promptX;
    uint16_t promptY;
    uint32_t promptLetterPauseMs;
    uint32_t blackBeforeTheFlashMs;
    uint32_t advertHoldMs;
    // Entries 0 to 145 as SetupScenePalette writes them: the backdrop's
    // 0 to 127 (row y has colour y), the shadow's 128, the lettering's
    // shades 137 to 144; the others nothing draws with.
    DacBytes scenePalette[kScenePaletteEntries];
    char textBytes[kAdvertMostTextBytes];
};

// The show as it comes, built from the pages' own tables at compile time
// (the host programs').
extern const AdvertTable kDefaultAdvert;

// What the show plays; never null.
extern const AdvertTable* showAdvert;

// The span's bytes as a text; empty where the span leaves the table's
// text bytes, so that no table reads past its end.
Text AdvertText(const AdvertTable& table, AdvertSpan span);
