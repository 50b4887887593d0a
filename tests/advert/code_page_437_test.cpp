// The code page 437 table: the characters the show's own texts use, the
// pictures of the control codes, and a table with no character twice.
#include <gtest/gtest.h>

#include <set>

#include "code_page_437.h"

namespace {

TEST(CodePage437, TheFrameShadesAreTheirOwnCodes) {
    EXPECT_EQ(advert::ToCodePage437(U'░'), 0xB0);
    EXPECT_EQ(advert::ToCodePage437(U'▒'), 0xB1);
    EXPECT_EQ(advert::ToCodePage437(U'▓'), 0xB2);
    EXPECT_EQ(advert::ToCodePage437(U'█'), 0xDB);
}

TEST(CodePage437, SomeCodesAcrossTheTable) {
    struct Case {
        char32_t character;
        uint8_t code;
    };
    for (const Case& c :
         {Case{U' ', 0x20}, Case{U'~', 0x7E}, Case{U'☺', 0x01}, Case{U'▼', 0x1F}, Case{U'⌂', 0x7F}, Case{U'Ç', 0x80},
          Case{U'ƒ', 0x9F}, Case{U'á', 0xA0}, Case{U'»', 0xAF}, Case{U'┐', 0xBF}, Case{U'└', 0xC0}, Case{U'▀', 0xDF},
          Case{U'α', 0xE0}, Case{U'∩', 0xEF}, Case{U'≡', 0xF0}, Case{U'■', 0xFE}, Case{U'\u00A0', 0xFF},
          // Look-alikes of a code's own character.
          Case{U'β', 0xE1}, Case{U'μ', 0xE6}, Case{U'Ω', 0xEA}}) {
        EXPECT_EQ(advert::ToCodePage437(c.character), c.code) << uint32_t(c.character);
    }
}

TEST(CodePage437, WhatTheCodePageLacksHasNoCode) {
    for (char32_t c : {U'\0', U'\t', U'\n', U'\x7F', U'\u0080', U'€', U'ø', U'☃', U'\U0001F600', U'\uFFFD'}) {
        EXPECT_FALSE(advert::ToCodePage437(c)) << uint32_t(c);
    }
}

TEST(CodePage437, EveryCodeDrawsOneCharacterThatMapsBackToIt) {
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) {
        char32_t c = advert::FromCodePage437(uint8_t(code));
        EXPECT_TRUE(seen.insert(c).second) << "code " << code << " repeats U+" << std::hex << uint32_t(c);
        EXPECT_EQ(advert::ToCodePage437(c), code) << code;
    }
}

}  // namespace
