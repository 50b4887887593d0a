// The sparkle renderer against a small fixture font.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/vga.h"
#include "support/harness.h"
#include "text/random.h"
#include "text/sparkle_text.h"

namespace {

constexpr uint8_t kFullBlock = 'A';
constexpr uint8_t kChecker = 'B';
constexpr uint8_t kStep = 'D';  // (0,0) lit, then (1,2) lit, nothing below
constexpr uint8_t kShadow = 128;

emu::MachineConfig FixtureFonts() {
    emu::MachineConfig config;
    config.font8x16.fill(0);
    config.font8x8.fill(0);
    for (int r = 0; r < 16; ++r) {
        config.font8x16[kFullBlock * 16 + r] = 0xFF;
        config.font8x16[kChecker * 16 + r] = r % 2 ? 0x55 : 0xAA;
    }
    config.font8x16[kStep * 16 + 0] = 0x80;
    config.font8x16[kStep * 16 + 1] = 0x20;
    for (int r = 0; r < 8; ++r) config.font8x8[kFullBlock * 8 + r] = 0xFF;
    config.font8x8[0xC8 * 8] = 0xFF;  // in the upper half, which selector 3 does not hand out
    return config;
}

// What the program draws, set by each test before the run.
uint16_t drawX, drawY;
std::string drawText;
bool drawWithoutFont = false;
bool draw8x8 = false;

struct Drawn {
    std::vector<uint8_t> screen;  // 320x200 colour indexes
    uint32_t seed;
    uint8_t at(int x, int y) const { return screen[size_t(y) * 320 + x]; }
    int NonZero() const {
        int n = 0;
        for (uint8_t p : screen) n += p != 0;
        return n;
    }
};

Drawn Draw(uint16_t x, uint16_t y, const std::string& text, bool eightByEight = false) {
    drawX = x;
    drawY = y;
    drawText = text;
    draw8x8 = eightByEight;
    emu::Machine machine(FixtureFonts());
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        if (!drawWithoutFont) SelectRomFont(draw8x8 ? kRomFont8x8Selector : kRomFont8x16Selector);
        Text text{drawText.data(), uint8_t(drawText.size())};
        if (draw8x8) {
            DrawSparkleText8x8(drawX, drawY, text);
        } else {
            DrawSparkleText8x16(drawX, drawY, text);
        }
    });
    Drawn drawn;
    drawn.screen.assign(&machine.memory.bytes[0xA0000], &machine.memory.bytes[0xA0000 + 64000]);
    drawn.seed = randSeed;
    return drawn;
}

// The generator written out with 64-bit arithmetic, for comparison.
struct ReferenceRandom {
    uint32_t seed = 0;
    uint16_t Next(uint16_t range) {
        seed = uint32_t(uint64_t(seed) * 134775813u + 1u);
        return uint16_t(uint64_t(seed) * range >> 32);
    }
};

TEST(SparkleText, AFullBlockGlyphDrawsOneRandomShadePerPixelInScanOrder) {
    Drawn drawn = Draw(100, 50, "A");
    ReferenceRandom reference;
    const int left = 108;  // the first character's cell starts at x + 8
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(drawn.at(left + c, 50 + r), 140 + reference.Next(5)) << c << "," << r;
        }
    }
    EXPECT_EQ(drawn.seed, reference.seed);  // 128 draws and no more
    // Shadows that no later pixel covers: the two columns right of the
    // cell in rows y+1 to y+16, and row y+16 under columns 2 to 9.
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(drawn.at(left + 8, 50 + r), kShadow) << r;
        EXPECT_EQ(drawn.at(left + 9, 50 + r), kShadow) << r;
    }
    for (int c = 2; c <= 9; ++c) EXPECT_EQ(drawn.at(left + c, 66), kShadow) << c;
    EXPECT_EQ(drawn.at(left + 0, 66), 0);
    EXPECT_EQ(drawn.at(left + 1, 66), 0);
    EXPECT_EQ(drawn.at(left + 8, 50), 0);
    EXPECT_EQ(drawn.NonZero(), 128 + 2 * 16 + 6);
}

TEST(SparkleText, ALaterPixelOverwritesAnEarlierShadow) {
    // The shadow of (0,0) lands on (1,2), which the glyph lights later.
    Drawn drawn = Draw(0, 0, "D");
    EXPECT_GE(drawn.at(8 + 2, 1), 140);
    EXPECT_EQ(drawn.at(8 + 4, 2), kShadow);  // the shadow of (1,2) has nothing over it
    // In a two-character text the second cell's pixels cover the first
    // cell's shadows in its first two columns.
    Drawn pair = Draw(0, 0, "AA");
    for (int r = 1; r < 16; ++r) {
        EXPECT_GE(pair.at(16, r), 140) << r;
        EXPECT_GE(pair.at(17, r), 140) << r;
    }
}

TEST(SparkleText, ShadowsStayWhereTheGlyphBelowIsClear) {
    Drawn drawn = Draw(0, 0, "B");
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 8; ++c) {
            bool lit = (r % 2 ? 0x55 : 0xAA) & (0x80 >> c);
            // An unlit position is a shadow when the pixel up and two to
            // the left is lit.
            bool shadowed = r > 0 && c >= 2 && ((r % 2 ? 0xAA : 0x55) & (0x80 >> (c - 2)));
            uint8_t pixel = drawn.at(8 + c, r);
            if (lit) {
                EXPECT_GE(pixel, 140) << c << "," << r;
            } else {
                EXPECT_EQ(pixel, shadowed ? kShadow : 0) << c << "," << r;
            }
        }
    }
}

TEST(SparkleText, AnEmptyTextDrawsNothingAndDrawsNoNumber) {
    Drawn drawn = Draw(10, 10, "");
    EXPECT_EQ(drawn.NonZero(), 0);
    EXPECT_EQ(drawn.seed, 0u);
}

TEST(SparkleText, ASpaceTakesItsCellWithoutDrawing) {
    Drawn spaced = Draw(0, 0, "  A");
    Drawn plain = Draw(16, 0, "A");
    EXPECT_EQ(spaced.screen, plain.screen);
    EXPECT_EQ(spaced.seed, plain.seed);
}

TEST(SparkleText, DrawsNothingItsTableDoesNotHold) {
    // Selector 3 hands out codes 0 to 127 only.
    Drawn upper = Draw(0, 0, "\xC8", true);
    EXPECT_EQ(upper.NonZero(), 0);
    EXPECT_EQ(upper.seed, 0u);
    Drawn lower = Draw(0, 0, "A", true);
    EXPECT_EQ(lower.NonZero(), 64 + 2 * 8 + 6);
    // No font selected yet.
    drawWithoutFont = true;
    Drawn none = Draw(0, 0, "A");
    drawWithoutFont = false;
    EXPECT_EQ(none.NonZero(), 0);
}

TEST(SparkleText, SelectingTheSameFontAgainKeepsItsAddress) {
    static RomFont first, second;
    emu::Machine machine;
    test::InterruptLog log(machine);
    machine.observer = &log;
    emu::RunProgram(machine, [] {
        SelectRomFont(kRomFont8x16Selector);
        first = currentFont;
        SelectRomFont(kRomFont8x16Selector);
        second = currentFont;
    });
    EXPECT_EQ(log.Count(0x10, 0x11), 2u);  // asked the BIOS both times
    EXPECT_EQ(first.segment, second.segment);
    EXPECT_EQ(first.offset, second.offset);
}

}  // namespace
