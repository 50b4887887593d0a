// The show as PNG frames and as a screenshot, read back with libpng and
// compared with the emulator's own frames and with the golden advert.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "advert_file.h"
#include "csv_rows.h"
#include "indexed_png.h"
#include "platform/emu/bios/rom_fonts.h"
#include "recorder_process.h"
#include "support/reference_frames.h"
#include "to_show.h"

namespace {

constexpr uint64_t kKeyAtMs = 12'000;

host::IndexedImage DacPalette(const emu::Frame& frame) {
    host::IndexedImage image{frame.width, frame.height, frame.indices, {}};
    for (const emu::DacEntry& entry : frame.dac) {
        image.palette.push_back({emu::DacTo8Bit(entry[0]), emu::DacTo8Bit(entry[1]), emu::DacTo8Bit(entry[2])});
    }
    return image;
}

// The PNG is the frame: indexed, the frame's DAC as its palette and its
// indices as pixels (when the DAC held still through the frame), and in
// any case the colours the monitor showed.
void ExpectPngIsFrame(const host::IndexedImage& png, const emu::Frame& frame, const std::string& name) {
    ASSERT_EQ(png.width, frame.width) << name;
    ASSERT_EQ(png.height, frame.height) << name;
    if (!frame.paletteChangedDuringFrame) {
        host::IndexedImage expected = DacPalette(frame);
        EXPECT_EQ(png.palette, expected.palette) << name;
        EXPECT_TRUE(png.indices == expected.indices) << name << ": pixels differ";
    }
    size_t wrong = 0;
    for (size_t p = 0; p < png.indices.size(); ++p) {
        const auto& colour = png.palette.at(png.indices[p]);
        wrong +=
            colour[0] != frame.rgb[p * 3] || colour[1] != frame.rgb[p * 3 + 1] || colour[2] != frame.rgb[p * 3 + 2];
    }
    EXPECT_EQ(wrong, 0u) << name << ": colours differ";
}

TEST(PngFrames, AreTheEmulatorsFramesWithTheirStartTimes) {
    test::ScratchDirectory directory;
    const std::string frames = directory.Path("frames");
    test::RecorderRun run = test::RunRecorder({"--key-at", std::to_string(kKeyAtMs), frames + "/"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;

    test::CsvRow header;
    std::vector<test::CsvRow> rows = test::CsvRows(test::ReadFile(frames + "/frames.csv"), &header);
    EXPECT_EQ(header, (test::CsvRow{"file", "frame", "start_ms", "duration_ms"}));
    size_t picture = 0;
    uint64_t lastStartNs = 0;
    test::ReferenceRun reference = test::PlayReference(kKeyAtMs, [&](const emu::Frame& frame) {
        if (!test::IsPicture(frame)) return;
        ASSERT_LT(picture, rows.size()) << "fewer PNG frames than frames";
        const test::CsvRow& row = rows[picture];
        ASSERT_EQ(row.size(), 4u);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05zu.png", picture);
        EXPECT_EQ(row[0], name);
        EXPECT_EQ(row[1], std::to_string(picture));
        EXPECT_EQ(row[2], test::CsvMs(frame.startNs)) << name;
        ExpectPngIsFrame(host::ReadIndexedPng(frames + "/" + row[0]), frame, name);
        lastStartNs = frame.startNs;
        ++picture;
    });
    EXPECT_EQ(picture, rows.size()) << "more PNG frames than frames";
    EXPECT_EQ(directory.Listing("frames").size(), rows.size() + 1) << "files besides the frames and the CSV";
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[3], test::CsvMs(reference.endNs - lastStartNs)) << "the last frame lasts to the end";
}

TEST(PngFrames, ChangedOnlyLeavesOutExactlyTheRepeats) {
    test::ScratchDirectory directory;
    mkdir(directory.Path("shots").c_str(), 0777);
    test::RecorderRun run = test::RunRecorder(
        {"--key-at", std::to_string(kKeyAtMs), "--changed-only", directory.Path("shots/show-%04d.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::vector<test::CsvRow> rows = test::CsvRows(test::ReadFile(directory.Path("shots/show.csv")));
    ASSERT_FALSE(rows.empty());

    size_t picture = 0, row = 0;
    std::optional<emu::Frame> written;
    test::PlayReference(kKeyAtMs, [&](const emu::Frame& frame) {
        if (!test::IsPicture(frame)) return;
        const bool changed = !written || written->rgb != frame.rgb;
        const bool listed = row < rows.size() && rows[row][1] == std::to_string(picture);
        EXPECT_EQ(listed, changed) << "frame " << picture;
        if (listed) {
            char name[32];
            std::snprintf(name, sizeof name, "show-%04zu.png", picture);
            EXPECT_EQ(rows[row][0], name);
            ExpectPngIsFrame(host::ReadIndexedPng(directory.Path("shots/") + name), frame, name);
            written = frame;
            ++row;
        }
        ++picture;
    });
    EXPECT_EQ(row, rows.size());
    EXPECT_LT(rows.size(), picture / 2) << "the advert and the greetings are held: most frames repeat";
}

TEST(PngFrames, ANumberedPatternMakesItsFolderAsADirectoryWould) {
    test::ScratchDirectory directory;
    test::RecorderRun run =
        test::RunRecorder({"--key-at", "0", "--changed-only", directory.Path("shots/show-%05d.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"shots"});
    std::vector<test::CsvRow> rows = test::CsvRows(test::ReadFile(directory.Path("shots/show.csv")));
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> expected = {"show.csv"};
    for (const test::CsvRow& row : rows) expected.push_back(row.at(0));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directory.Listing("shots"), expected);

    // Only the last folder is made, as for a directory of frames.
    run = test::RunRecorder({"--key-at", "0", directory.Path("missing/shots/show-%05d.png")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("missing/shots: No such file or directory"), std::string::npos) << run.errors;
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"shots"});
}

TEST(Screenshot, DuringTheAdvertsHoldIsTheGoldenAdvert) {
    // The middle of the show's longest pause: the finished advert held.
    test::ReferenceRun reference = test::PlayReference(kKeyAtMs);
    ASSERT_GT(reference.longestPauseNs, 5000 * test::kMs);
    const uint64_t atMs = (reference.longestPauseStartNs + reference.longestPauseNs / 2) / test::kMs;

    test::ScratchDirectory directory;
    test::RecorderRun run = test::RunRecorder({"--at", std::to_string(atMs), directory.Path("advert.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    host::IndexedImage shot = host::ReadIndexedPng(directory.Path("advert.png"));
    host::IndexedImage golden = host::ReadIndexedPng(std::string(ZINTHOS_GOLDEN_DIR) + "/advert.png");
    ASSERT_EQ(shot.width, golden.width);
    ASSERT_EQ(shot.height, golden.height);
    EXPECT_EQ(shot.palette, golden.palette);
    EXPECT_TRUE(shot.indices == golden.indices) << "pixels differ from the golden advert";
}

TEST(Screenshot, IsTheFrameOnScreenAtThatTimeScaledOnRequest) {
    // In the first fade, where the picture changes every frame.
    const uint64_t atMs = 1'300;
    std::optional<emu::Frame> onScreen;
    test::PlayReference(kKeyAtMs, [&](const emu::Frame& frame) {
        if (frame.startNs <= atMs * test::kMs) onScreen = frame;
    });
    ASSERT_TRUE(onScreen);

    test::ScratchDirectory directory;
    const std::string plain = directory.Path("plain.png"), big = directory.Path("big.png");
    test::RecorderRun run = test::RunRecorder({"--at", std::to_string(atMs), plain});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    ExpectPngIsFrame(host::ReadIndexedPng(plain), *onScreen, "plain.png");

    run = test::RunRecorder({"--at", std::to_string(atMs), "--aspect", "--scale", "3", big});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    host::IndexedImage scaled = host::ReadIndexedPng(big);
    ASSERT_EQ(scaled.width, 960);
    ASSERT_EQ(scaled.height, 800);  // 3 across, 4 down: the nearest to 4:3
    host::IndexedImage expected = DacPalette(*onScreen);
    EXPECT_EQ(scaled.palette, expected.palette);
    size_t wrong = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 960; ++x)
            wrong += scaled.indices[size_t(y) * 960 + x] != expected.indices[size_t(y / 4) * 320 + x / 3];
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(Screenshot, WithAnAdvertIsThatAdvertsFrame) {
    // A board's own advert, during its hold and on its finished greetings
    // page: the emulated PC's own frames with the same file.
    const std::string advertPath = ZINTHOS_OWN_BOARD_ADVERT;
    advert::ReadResult read = advert::ReadAdvertFile(advertPath);
    ASSERT_TRUE(read.advert);
    emu::MachineConfig config;
    config.advert = advert::ToShow(*read.advert);
    test::ReferenceRun reference = test::PlayReference(kKeyAtMs, {}, {}, config);
    ASSERT_GT(reference.keyWaitNs, 0u);

    test::ScratchDirectory directory;
    for (uint64_t atMs : {(reference.longestPauseStartNs + reference.longestPauseNs / 2) / test::kMs,
                          reference.keyWaitNs / test::kMs + 100}) {
        const std::string shot = directory.Path("at-" + std::to_string(atMs) + ".png");
        test::RecorderRun run = test::RunRecorder({"--advert", advertPath, "--at", std::to_string(atMs), shot});
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        ExpectPngIsFrame(host::ReadIndexedPng(shot), test::FrameAt(atMs * test::kMs, config), shot);
    }
}

TEST(Screenshot, FontFilesReplaceTheRomFonts) {
    test::ReferenceRun reference = test::PlayReference(kKeyAtMs);
    const std::string at = std::to_string((reference.longestPauseStartNs + reference.longestPauseNs / 2) / test::kMs);
    const std::string golden = std::string(ZINTHOS_GOLDEN_DIR) + "/advert.png";

    test::ScratchDirectory directory;
    // The built-in fonts as files: the advert as ever.
    test::WriteFile(directory.Path("rom8.bin"), std::string(reinterpret_cast<const char*>(emu::kRomFont8x8), 2048));
    test::WriteFile(directory.Path("rom16.bin"), std::string(reinterpret_cast<const char*>(emu::kRomFont8x16), 4096));
    test::RecorderRun run = test::RunRecorder({"--font8", directory.Path("rom8.bin"), "--font16",
                                               directory.Path("rom16.bin"), "--at", at, directory.Path("same.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(host::ReadIndexedPng(directory.Path("same.png")).indices == host::ReadIndexedPng(golden).indices);

    // Another 8x16 font changes the shapes of the large lines only: the
    // lines below them are drawn with the 8x8 font (their sparkle colours
    // change, since the random colours are drawn per lit pixel).
    std::string inverted(reinterpret_cast<const char*>(emu::kRomFont8x16), 4096);
    for (char& row : inverted) row = char(~row);
    test::WriteFile(directory.Path("inverted16.bin"), inverted);
    run = test::RunRecorder({"--font16", directory.Path("inverted16.bin"), "--at", at, directory.Path("other.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    host::IndexedImage other = host::ReadIndexedPng(directory.Path("other.png"));
    host::IndexedImage expected = host::ReadIndexedPng(golden);
    // The lettering's colours: entries 137 to 144.
    auto lettering = [](uint8_t index) { return index >= 137 && index <= 144; };
    // The second large line is drawn at row 30: 16 rows and a shadow row.
    constexpr size_t kBelowTheLargeLines = 30 + 16 + 1;
    size_t changedAbove = 0, changedBelow = 0;
    for (size_t p = 0; p < other.indices.size(); ++p) {
        if (lettering(other.indices[p]) != lettering(expected.indices[p])) {
            (p / 320 < kBelowTheLargeLines ? changedAbove : changedBelow)++;
        }
    }
    EXPECT_GT(changedAbove, 100u);
    EXPECT_EQ(changedBelow, 0u);
}

}  // namespace
