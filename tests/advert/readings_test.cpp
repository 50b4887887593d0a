// Advert files that read, to the advert they hold: both fonts at the
// screen's edges, a long prompt, times and colours of their own, the
// keys left out, and TOML's other ways of writing the same.
#include <gtest/gtest.h>

#include <string>

#include "advert_reader.h"
#include "prompt_steps.h"

namespace {

using advert::Advert;
using advert::DacColour;
using advert::Font;
using advert::Line;

// A failed read reports the reader's errors and hands back an empty Advert, so the caller's
// comparison still runs instead of dereferencing an empty optional. gtest's ASSERT macros cannot
// be used in a function that returns a value.
Advert Read(const std::string& file) {
    advert::ReadResult read = advert::ReadAdvert(file);
    std::string all;
    for (const advert::Error& e : read.errors) all += advert::FormatError("file", e) + "\n";
    EXPECT_TRUE(read.advert) << all;
    return read.advert ? *read.advert : Advert{};
}

TEST(AdvertReadings, ABoardsOwnAdvertInEveryKey) {
    const Advert advert = Read(R"(
[advert]
lines = [
  { font = "8x16", x = 0, y = 0, text = "░▒▓█ NIGHT OWL BBS █▓▒░" },
  { font = "8x8", x = 30, y = 191, text = "thirty-five characters to the edge." },
  { font = "8x16", x = 10, y = 183, text = 'Ça marche: 2400 bps ½ price' },
]
[greetings]
lines = [
  { font = "8x8", x = 302, y = 0, text = "☺" },
]
[prompt]
text = "Hit any key, and the board lets you go"
x = 0
y = 100
letter_pause_ms = 35
[times]
black_before_flash_ms = 0
advert_hold_ms = 600000
[colours]
backdrop = ["#FFFFFF"]
lettering = ["#000000", "#ff0000", "#00FF00", "#0000FF"]
)");
    Advert expected;
    // Texts are held as code page 437 bytes. The literal is split after \x80 because the following
    // "a" would count as another hex digit. The positions touch the last column and row with the
    // shadow included: 30 + 8 * 35 + 9 = 319, 191 + 8 = 199 and 183 + 16 = 199.
    expected.advertLines = {
        {Font::Rom8x16, 0, 0, "\xB0\xB1\xB2\xDB NIGHT OWL BBS \xDB\xB2\xB1\xB0"},
        {Font::Rom8x8, 30, 191, "thirty-five characters to the edge."},
        {Font::Rom8x16, 10, 183,
         "\x80"
         "a marche: 2400 bps \xAB price"},
    };
    expected.greetingLines = {{Font::Rom8x8, 302, 0, "\x01"}};
    expected.prompt = {"Hit any key, and the board lets you go", 0, 100, 35};
    // Zero is a value given, and must not be taken for a key left out.
    expected.blackBeforeFlashMs = 0;
    expected.advertHoldMs = 600000;
    // Eight-bit levels become the DAC's six-bit ones: FF gives 63 and 00 gives 0.
    expected.backdropStops = {{63, 63, 63}};
    expected.letteringStops = {{0, 0, 0}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}};
    EXPECT_EQ(advert, expected);
}

TEST(AdvertReadings, WhatAFileLeavesOutIsTheShowsOwn) {
    Advert expected = advert::DefaultAdvert();
    expected.advertHoldMs = 2000;
    expected.prompt.y = 150;
    expected.letteringStops = {{63, 63, 63}};
    // Defaults fill in key by key, not table by table: [prompt] with only y keeps the default
    // text, x and pause. A list replaces the default list whole, so one lettering stop leaves one.
    EXPECT_EQ(Read("[times]\nadvert_hold_ms = 2000\n[prompt]\ny = 150\n[colours]\nlettering = [\"#FFFFFF\"]\n"),
              expected);
}

TEST(AdvertReadings, AnEmptyListLeavesAPageBlank) {
    Advert expected = advert::DefaultAdvert();
    expected.greetingLines.clear();
    EXPECT_EQ(Read("[greetings]\nlines = []\n"), expected);
}

TEST(AdvertReadings, TomlsWaysOfWritingTheSameReadAlike) {
    const Advert inlineTables = Read("[advert]\nlines = [{font = \"8x16\", x = 1, y = 2, text = \"caf\\u00E9\"}]\n");
    // In turn: an array of tables; reordered keys with hexadecimal and binary numbers; multi-line
    // strings, where the newline after the opening quotes is dropped and a backslash at a line's
    // end swallows the white space up to the next character, blank lines included.
    for (const char* same : {
             "[[advert.lines]]\nfont = \"8x16\"\nx = 1\ny = 2\ntext = 'caf\u00E9'\n",
             "advert = {lines = [{text = \"caf\\U000000E9\", y = 0x2, x = 0b1, font = '8x16'}]}\n",
             "[advert]\nlines = [{font = \"8x16\", x = 1, y = 2, text = \"\"\"\nca\\\n   f\u00E9\"\"\"}]\n",
             "[advert]\nlines = [{font = \"8x16\", x = 1, y = 2, text = \"\"\"\ncaf\\  \n\n   \\u00E9\"\"\"}]\n",
         }) {
        EXPECT_EQ(Read(same), inlineTables) << same;
    }
    // Pins the shared result itself, since the loop would also pass if every form were misread
    // alike.
    EXPECT_EQ(inlineTables.advertLines, (std::vector<Line>{{Font::Rom8x16, 1, 2, "caf\x82"}}));
}

TEST(AdvertReadings, ThePicturesOfTheControlCodesAreTheirCodes) {
    const Advert advert = Read("[prompt]\ntext = \"\u263A\u263B \u2665\u25BC\u2302\"\n");
    EXPECT_EQ(advert.prompt.text, "\x01\x02 \x03\x1F\x7F");
}

TEST(AdvertReadings, APromptsStepsPutEachLetterInItsOwnCell) {
    advert::Prompt prompt{"Go  on!", 0, 0, 100};
    // Each step is its letter behind as many spaces as there are characters before it, so every
    // step can be drawn from the same x. The second "o" has index 4 and gets four spaces. Spaces
    // make no step of their own: seven characters give five steps.
    EXPECT_EQ(advert::PromptSteps(prompt), (std::vector<std::string>{"G", " o", "    o", "     n", "      !"}));
    prompt.text = "   ";
    EXPECT_TRUE(advert::PromptSteps(prompt).empty());
}

}  // namespace
