// The advert table as the show reads it: a table comes from a host, so a
// span past its text bytes reads nothing and a line count past its arrays
// draws only the lines they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pages/advert_page.h"
#include "platform/vga.h"
#include "show/advert_table.h"
#include "support/harness.h"

namespace {

struct SpanCase {
    uint16_t start;
    uint8_t length;
    uint8_t readLength;  // 0: nothing of it is read
};

class AdvertTextSpan : public testing::TestWithParam<SpanCase> {};

TEST_P(AdvertTextSpan, ReadsOnlyInsideTheTextBytes) {
    const SpanCase& c = GetParam();
    Text text = AdvertText(kDefaultAdvert, AdvertSpan{c.start, c.length});
    EXPECT_EQ(text.length, c.readLength);
    if (c.readLength > 0) {
        EXPECT_EQ(text.bytes, kDefaultAdvert.textBytes + c.start);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, AdvertTextSpan,
                         testing::Values(SpanCase{0, 18, 18}, SpanCase{2047, 1, 1}, SpanCase{2030, 18, 18},
                                         SpanCase{2048, 0, 0}, SpanCase{2048, 1, 0}, SpanCase{2040, 9, 0},
                                         SpanCase{65535, 255, 0}));

std::vector<uint8_t> AdvertPageWith(const AdvertTable& table) {
    emu::MachineConfig config;
    config.advert = table;
    emu::Machine machine(config);
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        ShowAdvertPage();
    });
    std::vector<uint8_t> screen;
    for (uint32_t offset = 0; offset < kFrameBufferBytes; ++offset)
        screen.push_back(machine.memory.Read(0xA0000 + offset));
    return screen;
}

TEST(AdvertTable, ALineCountPastTheArraysDrawsTheLinesTheyHold) {
    AdvertTable full = kDefaultAdvert;
    for (uint8_t i = 0; i < kAdvertMostLines; ++i) {
        full.advertLines[i] = kDefaultAdvert.advertLines[i % kDefaultAdvert.advertLineCount];
        full.advertLines[i].y = static_cast<uint16_t>(i * 5);
    }
    full.advertLineCount = kAdvertMostLines;
    AdvertTable overstated = full;
    overstated.advertLineCount = 255;
    std::vector<uint8_t> drawn = AdvertPageWith(full);
    // The bottom line, the 32nd, is drawn.
    EXPECT_NE(std::count(drawn.begin() + 155 * 320, drawn.end(), 0), 45 * 320);
    EXPECT_TRUE(AdvertPageWith(overstated) == drawn);
}

}  // namespace
