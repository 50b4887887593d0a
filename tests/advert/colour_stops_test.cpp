// Colour stops: "#RRGGBB" to the DAC's six bits, and the rule that spreads
// stops over palette entries.
#include <gtest/gtest.h>

#include "colour_stops.h"

namespace {

using advert::DacColour;

TEST(ColourStops, ComponentsGoToTheNearestOfSixtyFourLevels) {
    struct Case {
        const char* text;
        DacColour dac;
    };
    for (const Case& c : {Case{"#000000", {0, 0, 0}}, Case{"#FFFFFF", {63, 63, 63}}, Case{"#ff0000", {63, 0, 0}},
                          // 0x80 is 31.6 levels; 0x02 is 0.49, 0x03 0.74.
                          Case{"#800203", {32, 0, 1}}, Case{"#A600A6", {41, 0, 41}}, Case{"#FB00FB", {62, 0, 62}},
                          Case{"#0aBc0D", {2, 46, 3}}}) {
        EXPECT_EQ(advert::ParseColourStop(c.text), c.dac) << c.text;
    }
}

TEST(ColourStops, AnythingButHashAndSixHexDigitsIsNoStop) {
    for (const char* text :
         {"", "#", "000000", "#00000", "#0000000", "#00000G", "#-10000", "# 00000", "#0x0000", "red",
          "#\xC3\xA9"
          "0000"}) {
        EXPECT_FALSE(advert::ParseColourStop(text)) << text;
    }
}

TEST(ColourStops, EveryDacLevelIsWrittenAsAStopThatReadsBackToIt) {
    for (uint8_t level = 0; level < 64; ++level) {
        DacColour colour{level, static_cast<uint8_t>(63 - level), level};
        EXPECT_EQ(advert::ParseColourStop(advert::ColourStopText(colour)), colour) << int(level);
    }
}

TEST(ColourStops, EachRunStartsOnOneStopAndEndsOnTheNext) {
    // Three stops over 128 entries: runs 0 to 63 and 64 to 127, the middle
    // stop on both 63 and 64, straight lines between.
    std::vector<DacColour> ramp = advert::SpreadStops({{0, 0, 0}, {0, 0, 63}, {63, 0, 0}}, 128);
    ASSERT_EQ(ramp.size(), 128u);
    for (uint8_t i = 0; i < 64; ++i) EXPECT_EQ(ramp[i], (DacColour{0, 0, i})) << int(i);
    for (uint8_t i = 64; i < 128; ++i)
        EXPECT_EQ(ramp[i], (DacColour{uint8_t(i - 64), 0, uint8_t(127 - i)})) << int(i);
}

TEST(ColourStops, RunsOfUnevenLengthsRoundToTheNearestLevel) {
    // Four stops over 8 entries: runs of 2, 3 and 3 entries (0-1, 2-4, 5-7).
    std::vector<DacColour> ramp = advert::SpreadStops({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {63, 0, 0}}, 8);
    std::vector<uint8_t> reds;
    for (const DacColour& c : ramp) reds.push_back(c.red);
    // 10 to 20 over 2 steps: 15 in the middle; 20 to 63: 41.5 rounds up to 42.
    EXPECT_EQ(reds, (std::vector<uint8_t>{0, 10, 10, 15, 20, 20, 42, 63}));
}

TEST(ColourStops, OneStopColoursEveryEntry) {
    std::vector<DacColour> ramp = advert::SpreadStops({{1, 2, 3}}, 8);
    EXPECT_EQ(ramp, std::vector<DacColour>(8, DacColour{1, 2, 3}));
}

TEST(ColourStops, TheMostStopsStillGiveEveryRunTwoEntries) {
    // 16 stops over the backdrop's 128 entries, 4 over the lettering's 8:
    // each stop shows on an entry of its own.
    for (auto [stops, entries] : {std::pair<size_t, size_t>{16, 128}, {4, 8}}) {
        std::vector<DacColour> colours;
        for (size_t i = 0; i < stops; ++i) colours.push_back({uint8_t(i * 4), 0, 0});
        std::vector<DacColour> ramp = advert::SpreadStops(colours, entries);
        size_t shown = 0;
        for (const DacColour& stop : colours) shown += std::count(ramp.begin(), ramp.end(), stop) > 0;
        EXPECT_EQ(shown, stops) << stops << " stops";
    }
}

}  // namespace
