// Every fault an advert file can have, with the message and the place a
// sysop is shown: one case a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advert_limits.h"
#include "advert_reader.h"

namespace {

// Feeds the reader small faulty files and checks the place, the message and the allowed values it
// reports. The table kFaults holds one fault a row, and one loop reads each row's file and
// compares the single error that comes back. Two further tests cover what single faults cannot
// show: the order of several errors in one file, and the way FormatError turns an error into a
// line of text.
struct Fault {
    // Used only to label a failing row in the test's output.
    const char* name;
    // Holds raw bytes, since some rows are deliberately not valid UTF-8.
    std::string file;
    // Counted from 1. Line and column are both 0 when the fault is the whole file's, such as its
    // size.
    uint32_t line;
    uint32_t column;
    std::string what;
    // Empty for the rows that pass on the parser's own words; FormatError then leaves out the
    // "(allowed: ...)" part.
    std::string allowed;
    // The TOML parser's own words follow a prefix of ours.
    bool whatIsPrefix = false;
};

// A file whose advert page holds `count` 8x8 lines of `text` at y = 0.
std::string AdvertLines(size_t count, const std::string& text, const char* page = "advert") {
    std::string file = std::string("[") + page + "]\nlines = [\n";
    // Each text's opening quote is at column 37, the place the "too much text" row expects. There
    // 32 lines of 38 bytes make 1216, and 22 greetings lines add 836, giving 2052, the first sum
    // above 2048. The full 2453 is 2 × 1216 plus the default prompt's 21.
    for (size_t i = 0; i < count; ++i) file += "{font = \"8x8\", x = 0, y = 0, text = \"" + text + "\"},\n";
    return file + "]\n";
}

// These strings must stay above kFaults: objects at namespace scope in one file are initialised
// from top to bottom, and the table copies them while it is being built.
const std::string kLineKeys = "every line has font, x, y and text";
// Shared by the two keys of [times] and the prompt's letter pause. 600000 itself is allowed; the
// row with 600001 is refused.
const std::string kTime = "0 to 600000 milliseconds";
// For characters that have no place in the code page at all, such as € and ☃.
const std::string kCp437 =
    "ASCII and the characters of code page 437: accented letters, box drawing, the shades ░▒▓█, Greek and "
    "mathematical signs";
const std::string k8x8Line = "codes 00h to 7Fh in an 8x8 line (ASCII, and ☺ to ⌂), or font = \"8x16\" for this line";
const std::string kStop = "\"#RRGGBB\", six hex digits";
// Given as the allowed keys for a wrong name at the top level, even when the suggestion is a key
// inside one of these tables, such as times.advert_hold_ms.
const std::string kTop = "advert, greetings, prompt, times, colours";

// A row's file must hold exactly one fault, as the loop below accepts only one error. Edges are
// worked out with the shadow: 36 characters at x = 30 need 30 + 8 × 37 + 2 = 328 columns, so the
// last is 327, while 35 characters end exactly at 320. Where the faulty value is a default and so
// not in the file, the place is that of its table: moving only x to 310 puts the fault at 1:1, on
// [prompt].
const std::vector<Fault> kFaults = {
    // ---- the file as a whole, before any TOML is read
    {"too large", std::string(advert::kLargestFileBytes + 1, '#'), 0, 0,
     "the file is 65537 bytes, too large for an advert", "at most 65536 bytes"},
    {"not UTF-8", "x = 1\n# caf\xE9 au lait\n", 2, 6, "the file is not UTF-8: no character begins here",
     "a text file in UTF-8"},
    {"an overlong UTF-8 form", "# \xC0\xAF\n", 1, 3, "the file is not UTF-8: no character begins here",
     "a text file in UTF-8"},
    {"a UTF-16 surrogate in UTF-8", "[prompt]\ntext = \"\xED\xA0\x80\"\n", 2, 9,
     "the file is not UTF-8: no character begins here", "a text file in UTF-8"},
    {"not TOML", "[times\nadvert_hold_ms = 1\n", 1, 7, "not TOML: ", "", true},
    {"a character other than ASCII outside quotes", "# caf\u00E9 \"\n[times]\nadvert_hold_ms = 1 \u00E9\n", 3, 20,
     "not TOML: '\u00E9' (U+00E9) outside quotes", "characters other than ASCII only in strings and comments"},
    {"a character other than ASCII right after a line-ending backslash",
     "[prompt]\ntext = \"\"\"\nGo \\ \n  \u00E9\\\n\"\"\"\n", 4, 3,
     "'\u00E9' (U+00E9) right after a line-ending backslash, which this reader cannot take",
     "an escape there (\\u00E9), or the character on the line before the backslash"},
    {"a key given twice", "[times]\nadvert_hold_ms = 1\nadvert_hold_ms = 2\n", 3, 18, "not TOML: ", "", true},

    // ---- keys
    {"an unknown key, near a known one", "colors = 1\n", 1, 1,
     "unknown key 'colors' in the file's top level; did you mean 'colours'?", kTop},
    {"a key of another table", "advert_hold_ms = 3000\n", 1, 1,
     "unknown key 'advert_hold_ms' in the file's top level; did you mean 'times.advert_hold_ms'?", kTop},
    {"an unknown key, near none", "[times]\nbanana = 1\n", 2, 1, "unknown key 'banana' in [times]",
     "black_before_flash_ms, advert_hold_ms"},
    {"an unknown key in a line", "[advert]\nlines = [{font = \"8x8\", x = 0, y = 0, text = \"a\", txet = \"a\"}]\n",
     2, 51, "unknown key 'txet' in advert.lines, line 1; did you mean 'text'?", "font, x, y, text"},
    {"an unknown key in [colours]", "[colours]\nback_drop = [\"#000000\"]\n", 2, 1,
     "unknown key 'back_drop' in [colours]; did you mean 'backdrop'?", "backdrop, lettering"},
    {"a line without its place", "[greetings]\nlines = [{font = \"8x16\", text = \"hi\"}]\n", 2, 10,
     "greetings.lines, line 1 has no x or y", kLineKeys},

    // ---- types
    {"a table that is a number", "times = 5\n", 1, 9, "times is a whole number; it must be a table",
     "[times] with its keys"},
    {"lines that are no list", "[advert]\nlines = \"all of them\"\n", 2, 9,
     "advert.lines is a string; it must be a list of lines", "[{font = \"8x8\", x = 0, y = 0, text = \"...\"}, ...]"},
    {"a line that is no table", "[advert]\nlines = [7]\n", 2, 10,
     "advert.lines, line 1 is a whole number; it must be a table", "{font = \"8x8\", x = 0, y = 0, text = \"...\"}"},
    {"a place with a fraction", "[prompt]\nx = 57.5\n", 2, 5,
     "prompt.x is a number with a fraction; it must be a whole number", "0 to 319"},
    {"a font that is a number", "[advert]\nlines = [{font = 8, x = 0, y = 0, text = \"a\"}]\n", 2, 18,
     "advert.lines, line 1: font is a whole number; it must be a string", "\"8x8\" or \"8x16\""},
    {"a text that is a number", "[prompt]\ntext = 42\n", 2, 8, "prompt.text is a whole number; it must be a string",
     "text in quotes: \"...\""},
    {"a time as a string", "[times]\nadvert_hold_ms = \"5.5 s\"\n", 2, 18,
     "times.advert_hold_ms is a string; it must be a whole number of milliseconds", kTime},
    {"a time as a date", "[times]\nadvert_hold_ms = 1979-05-27\n", 2, 18,
     "times.advert_hold_ms is a date or time; it must be a whole number of milliseconds", kTime},
    {"colour stops that are no list", "[colours]\nbackdrop = \"#000000\"\n", 2, 12,
     "colours.backdrop is a string; it must be a list of colour stops", "1 to 16 colour stops \"#RRGGBB\""},
    {"a colour stop that is a number", "[colours]\nlettering = [\"#000000\", 0xFFFFFF]\n", 2, 25,
     "colours.lettering: a stop is a whole number; it must be a string", kStop},

    // ---- values
    {"a font the ROM lacks", "[advert]\nlines = [{font = \"8x14\", x = 0, y = 0, text = \"a\"}]\n", 2, 18,
     "advert.lines, line 1: font is \"8x14\", not a ROM font", "\"8x8\" or \"8x16\""},
    {"x past the screen", "[prompt]\nx = 320\n", 2, 5, "prompt.x is 320, out of range", "0 to 319"},
    {"a negative y", "[greetings]\nlines = [{font = \"8x16\", x = 0, y = -1, text = \"a\"}]\n", 2, 37,
     "greetings.lines, line 1: y is -1, out of range", "0 to 199"},
    {"a negative time", "[times]\nblack_before_flash_ms = -1\n", 2, 25,
     "times.black_before_flash_ms is -1: a time cannot be negative", kTime},
    {"an absurd time", "[prompt]\nletter_pause_ms = 600001\n", 2, 19,
     "prompt.letter_pause_ms is 600001 ms, over ten minutes", kTime},
    {"a colour stop that is no colour", "[colours]\nbackdrop = [\"#000000\", \"#0000GG\"]\n", 2, 24,
     "colours.backdrop: \"#0000GG\" is not a colour stop", kStop},
    {"a colour by name", "[colours]\nlettering = [\"purple\"]\n", 2, 14,
     "colours.lettering: \"purple\" is not a colour stop", kStop},
    {"no colour stops", "[colours]\nbackdrop = []\n", 2, 12, "colours.backdrop has 0 colour stops",
     "1 to 16 colour stops \"#RRGGBB\""},
    {"too many colour stops",
     "[colours]\nlettering = [\"#000000\", \"#111111\", \"#222222\", \"#333333\", \"#444444\"]\n", 2, 13,
     "colours.lettering has 5 colour stops", "1 to 4 colour stops \"#RRGGBB\""},

    // ---- texts
    {"a character code page 437 lacks, after an escape",
     "[advert]\nlines = [{font = \"8x16\", x = 0, y = 0, text = \"caf\\u00E9 \u20AC5\"}]\n", 2, 58,
     "advert.lines, line 1: text: '€' (U+20AC) is not in code page 437", kCp437},
    {"a character code page 437 lacks, in a multi-line string",
     "[prompt]\ntext = \"\"\"\nPress \\\n    any \u2603\"\"\"\n", 4, 9,
     "prompt.text: '☃' (U+2603) is not in code page 437", kCp437},
    {"a shade in an 8x8 line", "[advert]\nlines = [{font = \"8x8\", x = 0, y = 0, text = \"ab\u2591\"}]\n", 2, 49,
     "advert.lines, line 1: text: '░' (code page 437 B0h) is not in the 8x8 ROM font, which draws codes 00h to 7Fh "
     "only",
     k8x8Line},
    {"an accent in the prompt", "[prompt]\ntext = 'Press any k\u00E9y'\n", 2, 20,
     "prompt.text: 'é' (code page 437 82h) is not in the 8x8 ROM font, which draws codes 00h to 7Fh only",
     "codes 00h to 7Fh: the prompt is drawn in the 8x8 font (ASCII, and ☺ to ⌂)"},
    {"a control character", "[prompt]\ntext = \"Press\\tany key\"\n", 2, 14,
     "prompt.text holds the control character U+0009",
     "printable characters; the ROM fonts' pictures of codes 01h to 1Fh are written as themselves, ☺ to ▼"},

    // ---- on the screen, shadow included
    {"a line off the right",
     "[advert]\nlines = [{font = \"8x8\", x = 30, y = 0, text = \"" + std::string(36, 'x') + "\"}]\n", 2, 10,
     "advert.lines, line 1 runs off the right of the screen: its 36 characters at x = 30 reach column 327 with "
     "their shadow",
     "x + 8 × (characters + 1) + 2 ≤ 320: at most 35 characters at x = 30"},
    {"a line off the bottom, 8x16", "[greetings]\nlines = [{font = \"8x16\", x = 0, y = 184, text = \"a\"}]\n", 2, 10,
     "greetings.lines, line 1 runs off the bottom of the screen: in the 8x16 font at y = 184 it reaches row 200 "
     "with its shadow",
     "y + 17 ≤ 200 in the 8x16 font: y at most 183"},
    {"a line off the bottom, 8x8", "[advert]\nlines = [{font = \"8x8\", x = 0, y = 192, text = \"a\"}]\n", 2, 10,
     "advert.lines, line 1 runs off the bottom of the screen: in the 8x8 font at y = 192 it reaches row 200 with "
     "its shadow",
     "y + 9 ≤ 200 in the 8x8 font: y at most 191"},
    {"a prompt off the right", "[prompt]\nx = 0\ntext = \"" + std::string(39, 'p') + "\"\n", 3, 8,
     "the prompt runs off the right of the screen: its 39 characters at x = 0 reach column 321 with their shadow",
     "x + 8 × (characters + 1) + 2 ≤ 320: at most 38 characters at x = 0"},
    {"the default prompt moved off the right", "[prompt]\nx = 310\n", 1, 1,
     "the prompt runs off the right of the screen: its 21 characters at x = 310 reach column 487 with their shadow",
     "x + 8 × (characters + 1) + 2 ≤ 320: at most 0 characters at x = 310"},

    // ---- what the DOS program holds
    {"too many lines", AdvertLines(advert::kMostLinesOnAPage + 1, "a"), 2, 9,
     "advert.lines has 33 lines, more than the DOS program holds", "at most 32 lines a page"},
    {"too much text", AdvertLines(32, std::string(38, 't')) + AdvertLines(32, std::string(38, 'g'), "greetings"), 59,
     37, "this text brings the advert's texts to 2052 bytes (2453 in all), more than the DOS program holds",
     "at most 2048 bytes in all lines of both pages and the prompt together"},
};

TEST(AdvertFaults, EachIsToldWithItsPlaceAndWhatIsAllowed) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        advert::ReadResult read = advert::ReadAdvert(fault.file);
        // A single fault withholds the whole advert, so a caller never gets one that is partly
        // filled in.
        EXPECT_FALSE(read.advert);
        std::string all;
        // Gathers every error as text, so that a row with too many shows what the extra ones were.
        for (const advert::Error& e : read.errors) all += advert::FormatError("file", e) + "\n";
        // One mistake must not set off further errors. A wrong count ends the whole test, leaving
        // later rows untried, whereas the EXPECT checks below let the loop go on. It also makes
        // front() valid.
        ASSERT_EQ(read.errors.size(), 1u) << all;
        const advert::Error& error = read.errors.front();
        EXPECT_EQ(error.line, fault.line);
        EXPECT_EQ(error.column, fault.column);
        if (fault.whatIsPrefix) {
            // If the message is shorter than the prefix, substr returns what there is and the
            // comparison fails without throwing.
            EXPECT_EQ(error.what.substr(0, fault.what.size()), fault.what);
            // Something must follow the prefix, but its wording belongs to the TOML parser and is
            // not fixed here.
            EXPECT_GT(error.what.size(), fault.what.size());
        } else {
            EXPECT_EQ(error.what, fault.what);
        }
        // Checked for prefix rows as well, where it has to be empty.
        EXPECT_EQ(error.allowed, fault.allowed);
    }
}

// The tables stand in a different order from the one in kTop, with [advert] last, so errors listed
// table by table in that order would fail. The second line's empty text adds no error of its own.
TEST(AdvertFaults, AllOfAFilesFaultsAreToldInTheFilesOrder) {
    advert::ReadResult read = advert::ReadAdvert(
        "[times]\n"
        "advert_hold_ms = -1\n"
        "[prompt]\n"
        "x = \"left\"\n"
        "[colours]\n"
        "backdrop = [\"#00\"]\n"
        "[advert]\n"
        "lines = [{font = \"8x8\", x = 0, y = 0, text = \"\u2591\"}, {font = \"8x9\", x = 0, y = 0, text = \"\"}]\n");
    std::vector<std::pair<uint32_t, uint32_t>> places;
    // Only places are compared here; the wording of each kind of fault is covered by kFaults.
    for (const advert::Error& error : read.errors) places.emplace_back(error.line, error.column);
    EXPECT_EQ(places, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 18}, {4, 5}, {6, 13}, {8, 47}, {8, 60}}));
}

TEST(AdvertFaults, AreWrittenAsCompilersWriteThem) {
    // The full form is name, line, column, message and allowed values. The name is printed as
    // given, spaces included.
    EXPECT_EQ(advert::FormatError("my board.toml", {3, 14, "x is 400, out of range", "0 to 319"}),
              "my board.toml:3:14: x is 400, out of range (allowed: 0 to 319)");
    // With nothing in `allowed`, the line ends after the message, without empty brackets.
    EXPECT_EQ(advert::FormatError("b.toml", {2, 1, "not TOML: expected a value", ""}),
              "b.toml:2:1: not TOML: expected a value");
    // With line and column 0 both numbers are dropped, and the message follows the name directly.
    EXPECT_EQ(advert::FormatError("big.toml",
                                  {0, 0, "the file is 70000 bytes, too large for an advert", "at most 65536 bytes"}),
              "big.toml: the file is 70000 bytes, too large for an advert (allowed: at most 65536 bytes)");
}

}  // namespace
