// adverts/zinthos.toml, and an empty file, read to the show's own tables:
// the pages' lines, the prompt's steps and place, the two pauses, and the
// palette that SetupScenePalette programs.
#include <gtest/gtest.h>

#include <string>

#include "advert/advert_file_text.h"
#include "advert_reader.h"
#include "colour_stops.h"
#include "default_advert.h"
#include "effects/scene.h"
#include "pages/advert_page.h"
#include "pages/greetings_page.h"
#include "platform/emu/machine/machine.h"
#include "prompt_steps.h"
#include "show/show.h"

namespace {

// Checks that an advert read from text equals the tables compiled into the show. ExpectCoreShow
// compares the page lines, prompt and pauses directly, and the palette through an emulated machine
// whose DAC the show's own code has programmed. The default file and several forms of empty file
// all go through it, so a changed table, default or advert file must be matched by the others.
std::string Bytes(Text text) { return std::string(text.bytes, text.length); }

void ExpectCoreLines(const std::vector<advert::Line>& lines, const PageLine* core, size_t count) {
    // Stops before the loop could index past the shorter table. It leaves only this helper, so
    // ExpectCoreShow goes on to its other checks.
    ASSERT_EQ(lines.size(), count);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        // The two sides use different font types, so each is reduced to "is it 8x16" before they
        // are compared.
        EXPECT_EQ(lines[i].font == advert::Font::Rom8x16, core[i].font == Rom8x16);
        EXPECT_EQ(lines[i].x, core[i].x);
        EXPECT_EQ(lines[i].y, core[i].y);
        EXPECT_EQ(lines[i].text, Bytes(core[i].text));
    }
}

void ExpectCoreShow(const advert::Advert& advert) {
    ExpectCoreLines(advert.advertLines, kAdvertLines, std::size(kAdvertLines));
    ExpectCoreLines(advert.greetingLines, kGreetingLines, std::size(kGreetingLines));

    // The advert holds the prompt as settings, the show as a table of steps, so the steps are
    // worked out first and then compared one by one.
    std::vector<std::string> steps = advert::PromptSteps(advert.prompt);
    ASSERT_EQ(steps.size(), std::size(kPromptSteps));
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], Bytes(kPromptSteps[i])) << "step " << i + 1;
    EXPECT_EQ(advert.prompt.x, kPromptX);
    EXPECT_EQ(advert.prompt.y, kPromptY);
    EXPECT_EQ(advert.prompt.letterPauseMs, kPromptStepMs);

    EXPECT_EQ(advert.blackBeforeFlashMs, kBlackBeforeTheFlashMs);
    EXPECT_EQ(advert.advertHoldMs, kAdvertHoldMs);

    // The palette as the DAC holds it once the scene's program has run.
    emu::Machine machine;
    // This has to run before expectEntries reads the DAC. One run serves both ranges.
    emu::RunProgram(machine, [] { SetupScenePalette(); });
    auto expectEntries = [&](const std::vector<advert::DacColour>& stops, size_t first, size_t count) {
        // Spreads the few stops over the whole range. Element 0 of the ramp belongs to DAC entry
        // `first`, hence the offset below.
        std::vector<advert::DacColour> ramp = advert::SpreadStops(stops, count);
        ASSERT_EQ(ramp.size(), count);
        for (size_t i = 0; i < count; ++i) {
            const emu::DacEntry& held = machine.vga.dac.entries[first + i];
            EXPECT_EQ((emu::DacEntry{ramp[i].red, ramp[i].green, ramp[i].blue}), held) << "entry " << first + i;
        }
    };
    expectEntries(advert.backdropStops, advert::kBackdropFirstEntry, advert::kBackdropEntries);
    expectEntries(advert.letteringStops, advert::kLetteringFirstEntry, advert::kLetteringEntries);
}

TEST(DefaultAdvert, TheFileReadsToTheShowsOwnTables) {
    advert::ReadResult read = advert::ReadAdvert(test::DefaultAdvertFile());
    // The message is built only on failure, so front() is never called on an empty list. Passing
    // also guards the dereference of read.advert below.
    ASSERT_TRUE(read.errors.empty()) << advert::FormatError("zinthos.toml", read.errors.front());
    ExpectCoreShow(*read.advert);
}

TEST(DefaultAdvert, AnEmptyFileIsTheShowAsItIs) {
    // No text at all, a blank line, a comment, and a lone UTF-8 byte order mark must each leave
    // every default in place.
    for (const char* empty : {"", "\n", "# nothing but a comment\n", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(testing::PrintToString(empty));
        advert::ReadResult read = advert::ReadAdvert(empty);
        ASSERT_TRUE(read.errors.empty()) << advert::FormatError("empty", read.errors.front());
        ExpectCoreShow(*read.advert);
    }
}

TEST(DefaultAdvert, TheBuiltInFileIsTheSourceTreesByteForByte) {
    // Editing the file in the source tree without renewing the built-in copy fails here.
    EXPECT_EQ(advert::DefaultAdvertText(), test::DefaultAdvertFile());
}

}  // namespace
