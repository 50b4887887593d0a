// The DOS program under DOSBox against the emulated PC: the screen and the
// DAC at the dump points, pixel for pixel, at the fastest CPU and at
// DOSBox's default speed; the fade level in the middle of the second fade
// at both; how the program leaves the machine; and the same screens and
// endings for a board's own advert written in by zinthos-advert com. The
// DOSBox runs happen first, as CTest fixtures (run_dosbox.sh with
// FRAMES.BAT at two speeds, ENDING.BAT, TALL.BAT, TIMER.BAT, FILL.BAT,
// OWNBOARD.BAT and, on an EGA, EGA.BAT).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <tuple>

#include "advert_file.h"
#include "dosbox_results.h"
#include "emulated_snapshots.h"
#include "to_show.h"

namespace {

using dosconformance::DosboxRun;
using dosconformance::ReadBytes;
using dosconformance::ReadLine;

constexpr size_t kFrameBufferBytes = 64000;
constexpr size_t kDacBytes = 768;
constexpr int kScreenWidth = 320;

// Where two frame buffers differ: how many pixels, and the first few.
std::string FrameDifferences(const std::vector<uint8_t>& dosbox, const std::vector<uint8_t>& emulated) {
    std::ostringstream out;
    size_t count = 0;
    for (size_t i = 0; i < dosbox.size() && i < emulated.size(); ++i) {
        if (dosbox[i] == emulated[i]) continue;
        if (++count <= 8) {
            out << "  (" << i % kScreenWidth << "," << i / kScreenWidth << "): DOSBox " << int(dosbox[i])
                << ", emulated " << int(emulated[i]) << "\n";
        }
    }
    return std::to_string(count) + " pixels differ, first:\n" + out.str();
}

// Which DAC entries differ, with both sides' red, green and blue.
std::string DacDifferences(const std::vector<uint8_t>& dosbox, const std::vector<uint8_t>& emulated) {
    std::ostringstream out;
    size_t count = 0;
    for (size_t entry = 0; entry * 3 + 2 < dosbox.size() && entry * 3 + 2 < emulated.size(); ++entry) {
        const uint8_t* a = &dosbox[entry * 3];
        const uint8_t* b = &emulated[entry * 3];
        if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
        if (++count <= 16) {
            out << "  entry " << entry << ": DOSBox " << int(a[0]) << "," << int(a[1]) << "," << int(a[2])
                << ", emulated " << int(b[0]) << "," << int(b[1]) << "," << int(b[2]) << "\n";
        }
    }
    return std::to_string(count) + " entries differ, first:\n" + out.str();
}

// Pixels in the lettering's colours (shadow 128, shades 130 to 145): a page
// on the screen has thousands, a blank or flooded screen none.
size_t LetteringPixels(const std::vector<uint8_t>& frameBuffer) {
    size_t count = 0;
    for (uint8_t pixel : frameBuffer) count += pixel >= 128 && pixel <= 145;
    return count;
}

struct DumpPoint {
    DumpMoment moment;
    const char* files;  // DOSBox's files: <files>.SCR and <files>.PAL
};

// The dump build's runs (FRAMES.BAT): at the fastest CPU the host allows,
// and at DOSBox's default of 3000 cycles a millisecond, about a 386.
struct FramesRun {
    const char* run;   // the results folder
    const char* name;  // for the test's name
};

const FramesRun kFramesRuns[] = {{"FRAMES", "CyclesMax"}, {"FRAMES_3000", "Cycles3000"}};

void PrintTo(const FramesRun& run, std::ostream* out) { *out << run.run; }
void PrintTo(const DumpPoint& point, std::ostream* out) { *out << point.files; }

// The emulated PC's show with the ROM fonts FONTDUMP found in DOSBox, and
// the advert given or the show's own.
std::optional<dosconformance::EmulatedShow> EmulatedShowWithTheFontsOf(const DosboxRun& run,
                                                                       const emu::AdvertData* advert = nullptr) {
    auto font8x8 = ReadBytes(run.drive / "FONT8X8.BIN");
    auto font8x16 = ReadBytes(run.drive / "FONT8X16.BIN");
    if (!font8x8 || font8x8->size() != emu::kFont8x8Bytes) {
        ADD_FAILURE() << "FONTDUMP wrote no 8x8 font";
        return std::nullopt;
    }
    if (!font8x16 || font8x16->size() != emu::kFont8x16Bytes) {
        ADD_FAILURE() << "FONTDUMP wrote no 8x16 font";
        return std::nullopt;
    }
    emu::Font8x8 rom8x8;
    emu::Font8x16 rom8x16;
    std::copy(font8x8->begin(), font8x8->end(), rom8x8.begin());
    std::copy(font8x16->begin(), font8x16->end(), rom8x16.begin());
    dosconformance::EmulatedShow show = dosconformance::PlayWithSnapshots(rom8x8, rom8x16, advert);
    if (!show.result.exited) {
        ADD_FAILURE() << "the emulated show did not run to its end";
        return std::nullopt;
    }
    return show;
}

// A dump's screen and DAC files, of the sizes they must have.
struct DumpFiles {
    std::vector<uint8_t> screen;
    std::vector<uint8_t> dac;
};

std::optional<DumpFiles> ReadDump(const DosboxRun& run, const std::string& files) {
    auto screen = ReadBytes(run.drive / (files + ".SCR"));
    auto dac = ReadBytes(run.drive / (files + ".PAL"));
    if (!screen || screen->size() != kFrameBufferBytes) {
        ADD_FAILURE() << "the dump build left no " << files << ".SCR of " << kFrameBufferBytes << " bytes";
        return std::nullopt;
    }
    if (!dac || dac->size() != kDacBytes) {
        ADD_FAILURE() << "the dump build left no " << files << ".PAL of " << kDacBytes << " bytes";
        return std::nullopt;
    }
    return DumpFiles{*screen, *dac};
}

class DosboxFrames : public testing::TestWithParam<std::tuple<FramesRun, DumpPoint>> {};

TEST_P(DosboxFrames, FrameBufferAndDacEqualTheEmulatedPcsWithTheSameRomFonts) {
    const auto& [framesRun, point] = GetParam();
    DosboxRun run = dosconformance::Run(framesRun.run);
    SKIP_WITHOUT_DOSBOX(run);
    auto show = EmulatedShowWithTheFontsOf(run);
    ASSERT_TRUE(show);
    const dosconformance::Snapshot& emulated = show->snapshots[point.moment];
    ASSERT_TRUE(emulated.taken) << "the emulated show never reached the dump point";
    EXPECT_GT(LetteringPixels(emulated.frameBuffer), 1000u) << "the dump point shows no page";

    auto dump = ReadDump(run, point.files);
    ASSERT_TRUE(dump);
    EXPECT_TRUE(dump->screen == emulated.frameBuffer) << FrameDifferences(dump->screen, emulated.frameBuffer);
    EXPECT_TRUE(dump->dac == emulated.dac) << DacDifferences(dump->dac, emulated.dac);
}

INSTANTIATE_TEST_SUITE_P(AtTheDumpPoints, DosboxFrames,
                         testing::Combine(testing::ValuesIn(kFramesRuns),
                                          testing::Values(DumpPoint{kAdvertHold, "ADVERT"},
                                                          DumpPoint{kKeyWait, "KEYWAIT"})),
                         [](const testing::TestParamInfo<DosboxFrames::ParamType>& info) {
                             DumpMoment moment = std::get<1>(info.param).moment;
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    (moment == kAdvertHold ? "AdvertHold" : "KeyWait");
                         });

// The fade level a screen shows: its one colour index, or -1 when its
// pixels are not all the same.
int FadeLevel(const std::vector<uint8_t>& frameBuffer) {
    for (uint8_t pixel : frameBuffer) {
        if (pixel != frameBuffer.front()) return -1;
    }
    return frameBuffer.empty() ? -1 : frameBuffer.front();
}

// Keeping time: the screen in the middle of the second fade, a fixed time
// on the system timer after the advert's hold began, shows the emulated
// PC's level of that moment or the one next to it (the two machines'
// frames need not begin at the same instant), at DOSBox's default speed as
// at the fastest. A fade whose levels stay two frames each is 16 levels
// behind there.
class DosboxMidFade : public testing::TestWithParam<FramesRun> {};

TEST_P(DosboxMidFade, TheScreenShowsTheEmulatedPcsFadeLevelOfTheSameTimeWithinOneAndItsDac) {
    DosboxRun run = dosconformance::Run(GetParam().run);
    SKIP_WITHOUT_DOSBOX(run);
    auto show = EmulatedShowWithTheFontsOf(run);
    ASSERT_TRUE(show);
    const dosconformance::Snapshot& emulated = show->snapshots[kMidFade];
    ASSERT_TRUE(emulated.taken) << "the emulated show never reached the middle of the second fade";
    int emulatedLevel = FadeLevel(emulated.frameBuffer);
    ASSERT_GE(emulatedLevel, 16) << "the emulated snapshot is not in the middle of a fade";
    ASSERT_LE(emulatedLevel, 48) << "the emulated snapshot is not in the middle of a fade";

    auto dump = ReadDump(run, "MIDFADE");
    ASSERT_TRUE(dump);
    int dosboxLevel = FadeLevel(dump->screen);
    ASSERT_NE(dosboxLevel, -1) << "DOSBox's screen is not one fade level: "
                               << FrameDifferences(dump->screen, emulated.frameBuffer);
    EXPECT_LE(std::abs(dosboxLevel - emulatedLevel), 1)
        << "DOSBox shows level " << dosboxLevel << ", the emulated PC level " << emulatedLevel;
    EXPECT_TRUE(dump->dac == emulated.dac) << DacDifferences(dump->dac, emulated.dac);
}

INSTANTIATE_TEST_SUITE_P(InTheSecondFade, DosboxMidFade, testing::ValuesIn(kFramesRuns),
                         [](const testing::TestParamInfo<FramesRun>& info) { return std::string(info.param.name); });

// REPORT.COM's line in `file` of the run, parsed; fails the test when the
// file is missing or malformed.
std::optional<dosconformance::MachineState> Report(const DosboxRun& run, const char* file) {
    std::optional<std::string> line = ReadLine(run.drive / file);
    if (!line) {
        ADD_FAILURE() << "REPORT left no " << file;
        return std::nullopt;
    }
    auto state = dosconformance::ParseReport(*line);
    if (!state) ADD_FAILURE() << file << " is not a report: " << *line;
    return state;
}

TEST(DosboxEnding, TheShowEndsWith0AndWritesNothingToRedirectedStandardOutput) {
    DosboxRun run = dosconformance::Run("ENDING");
    SKIP_WITHOUT_DOSBOX(run);
    EXPECT_EQ(ReadLine(run.drive / "EXIT.TXT"), "exit 0");
    auto output = ReadBytes(run.drive / "STDOUT.TXT");
    ASSERT_TRUE(output) << "the redirection left no STDOUT.TXT";
    EXPECT_EQ(std::string(output->begin(), output->end()), "");
}

TEST(DosboxEnding, TheShowLeavesTextMode3With25RowsAndTheCtrlBreakVectorAsItFoundThem) {
    DosboxRun run = dosconformance::Run("ENDING");
    SKIP_WITHOUT_DOSBOX(run);
    auto before = Report(run, "BEFORE.TXT");
    auto after = Report(run, "AFTER.TXT");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->mode, 0x03u);
    EXPECT_EQ(after->rows, 25u);
    EXPECT_EQ(after->breakVector, before->breakVector);
}

TEST(DosboxEnding, CtrlBreakEndsWith255AndPutsTheVectorBack) {
    DosboxRun run = dosconformance::Run("ENDING");
    SKIP_WITHOUT_DOSBOX(run);
    EXPECT_EQ(ReadLine(run.drive / "BRKEXIT.TXT"), "exit 255");
    auto before = Report(run, "BRKBEFOR.TXT");
    auto after = Report(run, "BRKAFTER.TXT");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->breakVector, before->breakVector);
    auto output = ReadBytes(run.drive / "BRKOUT.TXT");
    ASSERT_TRUE(output);
    EXPECT_EQ(std::string(output->begin(), output->end()), "") << "^C goes to the screen, not to standard output";
}

// The board's own advert (OWNBOARD.BAT): the dump build with it, against
// the emulated PC playing the same file; and the board's own program's
// ending, on a key and after a Ctrl-Break, against the show's own.
class DosboxOwnAdvert : public testing::TestWithParam<DumpPoint> {};

TEST_P(DosboxOwnAdvert, FrameBufferAndDacEqualTheEmulatedPcsPlayingTheSameFile) {
    DosboxRun run = dosconformance::Run("OWNBOARD");
    SKIP_WITHOUT_DOSBOX(run);
    advert::ReadResult read = advert::ReadAdvertFile(ZINTHOS_OWN_ADVERT);
    ASSERT_TRUE(read.advert) << "the board's own advert has faults";
    emu::AdvertData own = advert::ToShow(*read.advert);
    auto show = EmulatedShowWithTheFontsOf(run, &own);
    ASSERT_TRUE(show);
    const dosconformance::Snapshot& emulated = show->snapshots[GetParam().moment];
    ASSERT_TRUE(emulated.taken) << "the emulated show never reached the dump point";
    EXPECT_GT(LetteringPixels(emulated.frameBuffer), 500u) << "the dump point shows no page";

    auto dump = ReadDump(run, GetParam().files);
    ASSERT_TRUE(dump);
    EXPECT_TRUE(dump->screen == emulated.frameBuffer) << FrameDifferences(dump->screen, emulated.frameBuffer);
    EXPECT_TRUE(dump->dac == emulated.dac) << DacDifferences(dump->dac, emulated.dac);
}

INSTANTIATE_TEST_SUITE_P(AtTheDumpPoints, DosboxOwnAdvert,
                         testing::Values(DumpPoint{kAdvertHold, "ADVERT"}, DumpPoint{kKeyWait, "KEYWAIT"}),
                         [](const testing::TestParamInfo<DumpPoint>& info) {
                             return std::string(info.param.moment == kAdvertHold ? "AdvertHold" : "KeyWait");
                         });

TEST(DosboxOwnAdvertEnding, EndsOnAKeyWith0InTextMode3AndAfterCtrlBreakWith255InMode13hAsTheShowDoes) {
    DosboxRun own = dosconformance::Run("OWNBOARD");
    SKIP_WITHOUT_DOSBOX(own);
    DosboxRun shows = dosconformance::Run("ENDING");
    EXPECT_EQ(ReadLine(own.drive / "EXIT.TXT"), ReadLine(shows.drive / "EXIT.TXT"));
    EXPECT_EQ(ReadLine(own.drive / "EXIT.TXT"), "exit 0");
    auto output = ReadBytes(own.drive / "STDOUT.TXT");
    ASSERT_TRUE(output) << "the redirection left no STDOUT.TXT";
    EXPECT_EQ(std::string(output->begin(), output->end()), "");

    EXPECT_EQ(ReadLine(own.drive / "BRKEXIT.TXT"), ReadLine(own.drive / "SHOWBRK.TXT"));
    EXPECT_EQ(ReadLine(own.drive / "BRKEXIT.TXT"), "exit 255");

    auto before = Report(own, "BEFORE.TXT");
    auto after = Report(own, "AFTER.TXT");
    auto afterBreak = Report(own, "BRKAFTER.TXT");
    ASSERT_TRUE(before && after && afterBreak);
    EXPECT_EQ(after->mode, 0x03u);
    EXPECT_EQ(after->breakVector, before->breakVector);
    EXPECT_EQ(afterBreak->mode, 0x13u) << "Ctrl-Break leaves the show's mode 13h on the screen";
    EXPECT_EQ(afterBreak->breakVector, before->breakVector);
}

TEST(DosboxTallText, TheShowStartedIn80x50EndsIn80x50) {
    DosboxRun run = dosconformance::Run("TALL");
    SKIP_WITHOUT_DOSBOX(run);
    auto before = Report(run, "BEFORE.TXT");
    auto after = Report(run, "AFTER.TXT");
    ASSERT_TRUE(before && after);
    ASSERT_EQ(before->rows, 50u) << "TALLTEXT did not set 80x50";
    EXPECT_EQ(after->mode, 0x03u);
    EXPECT_EQ(after->rows, 50u);
}

TEST(DosboxEga, TheShowRefusesToStartWithoutAVga) {
    DosboxRun run = dosconformance::Run("EGA");
    SKIP_WITHOUT_DOSBOX(run);
    EXPECT_EQ(ReadLine(run.drive / "EXIT.TXT"), "exit 1");
}

TEST(DosboxFill, RunsOffAMultipleOf4ShortOrWrappingAroundTheWindowStoreExactlyTheirBytes) {
    DosboxRun run = dosconformance::Run("FILL");
    SKIP_WITHOUT_DOSBOX(run);
    EXPECT_EQ(ReadLine(run.drive / "FILL.TXT"), "fill ok");
}

TEST(DosboxTimer, ReadingsNeverGoBackAndKeepPaceWithTheBiosTicks) {
    DosboxRun run = dosconformance::Run("TIMER");
    SKIP_WITHOUT_DOSBOX(run);
    std::optional<std::string> line = ReadLine(run.drive / "TIMER.TXT");
    ASSERT_TRUE(line) << "TIMERCHK left no TIMER.TXT";
    uint32_t reads = 0, back = 0, maxStep = 0, span = 0;
    ASSERT_EQ(std::sscanf(line->c_str(), "reads %" SCNx32 " back %" SCNx32 " maxstep %" SCNx32 " span %" SCNx32,
                          &reads, &back, &maxStep, &span),
              4)
        << *line;
    constexpr uint32_t kCountsPerTick = 65536;
    constexpr uint32_t kCountsPerMs = 1193;
    EXPECT_GT(reads, 36u * 100) << "far too few readings for a 2 s loop";
    EXPECT_EQ(back, 0u);
    EXPECT_LT(maxStep, kCountsPerMs) << "a reading jumped ahead";
    EXPECT_NEAR(double(span), 36.0 * kCountsPerTick, kCountsPerMs);
}

}  // namespace
