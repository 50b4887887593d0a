// A board's own advert (tests/adverts/own_board.toml) played on the
// emulated PC: its finished advert during the hold and its finished
// greetings page against the test's own drawing of the file's values
// (advert_rendering.h), and its times on the machine clock. And the show
// as it comes, given as a file, plays as the built-in show does.
#include <gtest/gtest.h>

#include <string>

#include "advert_file.h"
#include "advert_reader.h"
#include "advert_rendering.h"
#include "support/reference_frames.h"
#include "to_show.h"

namespace {

constexpr uint64_t kKeyAtMs = 20'000;  // long after either show's prompt

advert::Advert ReadOwnBoard() {
    advert::ReadResult read = advert::ReadAdvertFile(ZINTHOS_OWN_BOARD_ADVERT);
    for (const advert::Error& error : read.errors) ADD_FAILURE() << advert::FormatError("own_board.toml", error);
    return read.advert.value_or(advert::Advert{});
}

emu::MachineConfig Playing(const advert::Advert& advert) {
    emu::MachineConfig config;
    config.advert = advert::ToShow(advert);
    return config;
}

void ExpectFrameIsPage(const emu::Frame& frame, const test::PagePicture& page, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(frame.mode, 0x13);
    ASSERT_EQ(frame.indices.size(), page.indices.size());
    ASSERT_FALSE(frame.paletteChangedDuringFrame);
    size_t wrongIndices = 0, wrongColours = 0, first = 0;
    for (size_t p = 0; p < page.indices.size(); ++p) {
        bool index = frame.indices[p] != page.indices[p];
        bool colour = !index && frame.dac[frame.indices[p]] != page.dac[page.indices[p]];
        if ((index || colour) && wrongIndices + wrongColours == 0) first = p;
        wrongIndices += index;
        wrongColours += colour;
    }
    EXPECT_EQ(wrongIndices, 0u) << "first at x " << first % 320 << ", y " << first / 320 << ": "
                                << int(frame.indices[first]) << " drawn, " << int(page.indices[first]) << " meant";
    EXPECT_EQ(wrongColours, 0u) << "first at x " << first % 320 << ", y " << first / 320;
}

TEST(OwnAdvert, ShowsItsPagesAsTheFileDrawsThem) {
    advert::Advert advert = ReadOwnBoard();
    emu::MachineConfig config = Playing(advert);
    test::ReferenceRun run = test::PlayReference(kKeyAtMs, {}, {}, config);
    ASSERT_GT(run.longestPauseNs, 0u);
    ASSERT_GT(run.keyWaitNs, 0u);

    test::AdvertRendering rendering(advert);
    test::PagePicture advertPage = rendering.AdvertPage();
    test::PagePicture greetingsPage = rendering.GreetingsPage();
    ExpectFrameIsPage(test::FrameAt(run.longestPauseStartNs + run.longestPauseNs / 2, config), advertPage,
                      "the advert in its hold");
    ExpectFrameIsPage(test::FrameAt(run.keyWaitNs + 100 * test::kMs, config), greetingsPage,
                      "the finished greetings page");
}

TEST(OwnAdvert, KeepsItsTimes) {
    advert::Advert advert = ReadOwnBoard();
    emu::MachineConfig config = Playing(advert);
    uint64_t firstFlashNs = 0;
    test::ReferenceRun run = test::PlayReference(
        kKeyAtMs,
        [&](const emu::Frame& frame) {
            bool flood = frame.oneColour && frame.colour == 0xFFFFFF;
            if (flood && firstFlashNs == 0) firstFlashNs = frame.endNs;
        },
        {}, config);

    // The flood follows the black at the next frame's end.
    EXPECT_GE(firstFlashNs, advert.blackBeforeFlashMs * test::kMs);
    EXPECT_LT(firstFlashNs, (advert.blackBeforeFlashMs + 30) * test::kMs);
    // The hold is the show's longest run of timer reads, as long as the
    // file says; the run ends at the fade's first port access, after the
    // flood's 64,000 video writes of 180 ns.
    const uint64_t floodNs = 64'000 * emu::kDefaultVideoWriteNs;
    EXPECT_GE(run.longestPauseNs, advert.advertHoldMs * test::kMs + floodNs);
    EXPECT_LT(run.longestPauseNs, (advert.advertHoldMs + 1) * test::kMs + floodNs);
    // After the hold: the fade (64 frames, under a second), the greetings,
    // and a pause before each character of the prompt that is not a space.
    uint64_t letters = 0;
    for (char c : advert.prompt.text) letters += c != ' ';
    uint64_t revealNs = run.keyWaitNs - (run.longestPauseStartNs + run.longestPauseNs);
    EXPECT_GE(revealNs, letters * advert.prompt.letterPauseMs * test::kMs);
    EXPECT_LT(revealNs, (letters * advert.prompt.letterPauseMs + 1'000) * test::kMs);
}

TEST(DefaultAdvertFile, PlaysAsTheBuiltInShow) {
    // Its palette is written without the built-in one's high bits, which
    // the DAC drops: the frames are the same.
    emu::MachineConfig config = Playing(advert::DefaultAdvert());
    test::ReferenceRun run = test::PlayReference(kKeyAtMs);
    for (uint64_t ns : {run.longestPauseStartNs + run.longestPauseNs / 2, run.keyWaitNs + 100 * test::kMs}) {
        emu::Frame built = test::FrameAt(ns);
        emu::Frame played = test::FrameAt(ns, config);
        EXPECT_TRUE(built.indices == played.indices) << "at " << ns / test::kMs << " ms";
        EXPECT_TRUE(built.rgb == played.rgb) << "at " << ns / test::kMs << " ms";
    }
}

}  // namespace
