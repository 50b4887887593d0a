// The video BIOS ROM fonts: both tables must hold the whole code page 437
// glyph set at the right codes, top row first, bit 7 leftmost.
#include <gtest/gtest.h>

#include <bit>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/emu/bios/rom_fonts.h"

namespace emu {
namespace {

struct FontTable {
    const char* name;
    const uint8_t* table;
    int rows;  // bytes per glyph
};

void PrintTo(const FontTable& font, std::ostream* os) { *os << font.name; }

using Glyph = std::vector<uint8_t>;

class RomFontTest : public testing::TestWithParam<FontTable> {
protected:
    Glyph GlyphOf(int code) const {
        const uint8_t* first = GetParam().table + code * GetParam().rows;
        return Glyph(first, first + GetParam().rows);
    }
    int Rows() const { return GetParam().rows; }
};

int LitPixels(const Glyph& glyph) {
    int lit = 0;
    for (uint8_t row : glyph) lit += std::popcount(row);
    return lit;
}

bool IsBlankCode(int code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

TEST_P(RomFontTest, OnlyNulSpaceAndNoBreakSpaceAreBlank) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        if (IsBlankCode(code)) {
            EXPECT_EQ(LitPixels(GlyphOf(code)), 0);
        } else {
            EXPECT_GT(LitPixels(GlyphOf(code)), 0);
        }
    }
}

// Every CP437 character has its own shape; two equal glyphs mean one
// character was drawn with another's bitmap.
TEST_P(RomFontTest, NoTwoCharactersShareAGlyph) {
    std::set<Glyph> seen;
    for (int code = 0; code < 256; ++code) {
        if (IsBlankCode(code)) continue;
        EXPECT_TRUE(seen.insert(GlyphOf(code)).second) << "code " << code;
    }
}

// Block elements pin down the row order, the bit order and the glyph stride.
TEST_P(RomFontTest, BlockElements) {
    for (uint8_t row : GlyphOf(0xDB)) EXPECT_EQ(row, 0xFF) << "full block";
    for (uint8_t row : GlyphOf(0xDD)) EXPECT_EQ(row, 0xF0) << "left half block";
    for (uint8_t row : GlyphOf(0xDE)) EXPECT_EQ(row, 0x0F) << "right half block";

    const Glyph upper = GlyphOf(0xDF);
    const Glyph lower = GlyphOf(0xDC);
    EXPECT_EQ(upper.front(), 0xFF);
    EXPECT_EQ(upper.back(), 0x00);
    EXPECT_EQ(lower.front(), 0x00);
    EXPECT_EQ(lower.back(), 0xFF);
    for (int r = 0; r < Rows(); ++r) {
        EXPECT_TRUE(upper[r] == 0x00 || upper[r] == 0xFF) << "row " << r;
        EXPECT_TRUE(lower[r] == 0x00 || lower[r] == 0xFF) << "row " << r;
        EXPECT_EQ(upper[r] & lower[r], 0) << "both halves fill row " << r;
    }
}

TEST_P(RomFontTest, ShadesGrowDarker) {
    const int light = LitPixels(GlyphOf(0xB0));
    const int medium = LitPixels(GlyphOf(0xB1));
    const int dark = LitPixels(GlyphOf(0xB2));
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, dark);
    EXPECT_LT(dark, 8 * Rows());
}

TEST_P(RomFontTest, BoxDrawingLines) {
    const Glyph horizontal = GlyphOf(0xC4);
    const Glyph vertical = GlyphOf(0xB3);
    const Glyph cross = GlyphOf(0xC5);

    int full_rows = 0;
    for (uint8_t row : horizontal) full_rows += row == 0xFF;
    EXPECT_GE(full_rows, 1);
    EXPECT_EQ(horizontal.front(), 0);
    EXPECT_EQ(horizontal.back(), 0);

    // The vertical line runs the whole height; the cross is both lines.
    for (int r = 0; r < Rows(); ++r) {
        EXPECT_NE(vertical[r], 0);
        EXPECT_EQ(vertical[r], vertical[0]);
        EXPECT_EQ(cross[r], horizontal[r] | vertical[r]) << "row " << r;
    }

    // The double horizontal line is two full rows and nothing else.
    int double_rows = 0;
    for (uint8_t row : GlyphOf(0xCD)) {
        EXPECT_TRUE(row == 0x00 || row == 0xFF);
        double_rows += row == 0xFF;
    }
    EXPECT_EQ(double_rows, 2);
}

// Letters sit where ASCII puts them, the right way up: 'A' is widest at its
// foot and 'V' at its top, the underscore is a single low line and lower
// case starts below the capitals.
TEST_P(RomFontTest, AsciiLandmarks) {
    auto first_lit_row = [](const Glyph& g) {
        int r = 0;
        while (r < static_cast<int>(g.size()) && g[r] == 0) ++r;
        return r;
    };
    auto last_lit_row = [](const Glyph& g) {
        int r = static_cast<int>(g.size()) - 1;
        while (r >= 0 && g[r] == 0) --r;
        return r;
    };

    const Glyph a = GlyphOf('A');
    const Glyph v = GlyphOf('V');
    EXPECT_LT(std::popcount(a[first_lit_row(a)]), std::popcount(a[last_lit_row(a)]));
    EXPECT_GT(std::popcount(v[first_lit_row(v)]), std::popcount(v[last_lit_row(v)]));

    const Glyph underscore = GlyphOf('_');
    EXPECT_EQ(first_lit_row(underscore), last_lit_row(underscore));
    EXPECT_GE(first_lit_row(underscore), Rows() / 2);

    EXPECT_GT(first_lit_row(GlyphOf('a')), first_lit_row(GlyphOf('A')));
}

INSTANTIATE_TEST_SUITE_P(Tables, RomFontTest,
                         testing::Values(FontTable{"Font8x8", kRomFont8x8, 8},
                                         FontTable{"Font8x16", kRomFont8x16, 16}),
                         [](const testing::TestParamInfo<FontTable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace emu
