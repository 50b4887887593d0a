// zinthos --advert FILE while the sysop edits FILE, on a virtual X server:
// each save, whichever way the editor writes it, plays the new advert
// from its start, as the emulated PC draws it; a save with faults is
// reported with each fault's place, and the show plays on untouched until
// a good save comes.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

// Before X's headers, whose None macro would clash with HostKey::None.
#include "support/reference_frames.h"

#include "advert/advert_file_text.h"
#include "advert/program_run.h"
#include "advert_file.h"
#include "picture_check.h"
#include "to_show.h"
#include "window_under_test.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace window_test;
using xsession::Clock;
// The window at its first size on a 1920x1080 screen.
constexpr picture_check::Rect kWholeWindow{0, 0, 1280, 960};
// A save shows within a second (tools/bench_window.sh measures it); the
// tests leave a loaded machine room, on top of the new show's way to its
// hold.
constexpr auto kSaveShows = 3s;
// The show as it comes holds its advert still from about 1.5 s to 7.4 s.
constexpr uint64_t kDefaultHoldNs = 5'000 * test::kMs;
constexpr auto kDefaultHoldEnd = 7400ms;

// An advert's hold as the emulated PC plays it: the frame, and when the
// hold starts.
struct Hold {
    emu::Frame frame;
    std::chrono::milliseconds startsAt;
};

Hold HoldOf(const std::string& advertFile) {
    advert::ReadResult read = advert::ReadAdvert(advertFile);
    EXPECT_TRUE(read.advert) << "the test's advert has faults";
    emu::MachineConfig config;
    config.advert = advert::ToShow(read.advert.value_or(advert::Advert{}));
    test::ReferenceRun run = test::PlayReference(60'000, {}, {}, config);
    return {test::FrameAt(run.longestPauseStartNs + run.longestPauseNs / 2, config),
            std::chrono::milliseconds(run.longestPauseStartNs / test::kMs)};
}

// Written as a program writes a file of some size, in two pieces with a
// pause between, so that the watch sees half a file first.
void WriteInPieces(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text.substr(0, text.size() / 2) << std::flush;
    std::this_thread::sleep_for(30ms);
    file << text.substr(text.size() / 2);
}

struct SaveCase {
    const char* name;
    std::function<void(const std::string& path, const std::string& text)> save;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

const SaveCase kSaves[] = {
    {"InPlace", [](const std::string& path, const std::string& text) { WriteInPieces(path, text); }},
    // A new file beside the old one, renamed over it.
    {"RenamedOver",
     [](const std::string& path, const std::string& text) {
         WriteInPieces(path + ".new", text);
         std::filesystem::rename(path + ".new", path);
     }},
    // The old file kept as a backup, a new one written under its name.
    {"OldMovedAside",
     [](const std::string& path, const std::string& text) {
         std::filesystem::rename(path, path + "~");
         WriteInPieces(path, text);
     }},
};

// The window playing the advert in `path` on its own virtual screen.
struct PlayingWindow {
    explicit PlayingWindow(const std::string& path)
        : screen(1920, 1080), run(kProgram, {"--advert", path}, xsession::OnScreen(screen)) {
        if (screen.Started()) window = xsession::WaitForWindow(screen.Connection(), kTitle, kWindowTimeout);
        shown = Clock::now();
    }
    ~PlayingWindow() {
        run.Signal(SIGTERM);
        run.Wait(kPromptExit);
    }
    std::string Shows(const emu::Frame& frame, std::chrono::milliseconds timeout) {
        return picture_check::WaitForPicture(screen.Connection(), *window, frame, kWholeWindow, timeout);
    }
    xsession::VirtualScreen screen;
    xsession::ProgramRun run;
    std::optional<Window> window;
    Clock::time_point shown;
};

class SavedAdvert : public testing::TestWithParam<SaveCase> {};

TEST_P(SavedAdvert, PlaysTheNewAdvertFromItsStart) {
    test::Scratch folder("advert-reload");
    const std::string path = folder / "my board.toml";
    std::ofstream(path) << "";  // the show as it comes
    const std::string ownBoard = test::FileText(ZINTHOS_OWN_BOARD_ADVERT);
    const Hold hold = HoldOf(ownBoard);

    PlayingWindow playing(path);
    ASSERT_TRUE(playing.window) << playing.screen.Error() << playing.run.StandardError();
    // In the show's black second.
    std::this_thread::sleep_for(500ms);
    GetParam().save(path, ownBoard);
    EXPECT_EQ(playing.Shows(hold.frame, kSaveShows + hold.startsAt), "") << "the new advert's hold";
    // Half a file was never read: no fault was reported.
    playing.run.ReadOutput(0ms);
    EXPECT_EQ(playing.run.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Editors, SavedAdvert, testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedAdvert, WithFaultsIsReportedAndTheShowPlaysOnUntilAGoodSave) {
    test::Scratch folder("advert-reload");
    const std::string path = folder / "my board.toml";
    std::ofstream(path) << "";
    const emu::Frame defaultHold = test::FrameAt(kDefaultHoldNs);

    PlayingWindow playing(path);
    ASSERT_TRUE(playing.window) << playing.screen.Error() << playing.run.StandardError();
    std::this_thread::sleep_until(playing.shown + 2500ms);
    std::ofstream(path, std::ios::trunc) << "[times]\nadvert_hold = 3\n";

    // Each fault as the reader gives it, then what became of the save.
    std::string expected;
    for (const advert::Error& error : advert::ReadAdvertFile(path).errors)
        expected += advert::FormatError(path, error) + "\n";
    ASSERT_NE(expected.find(path + ":2:1: unknown key 'advert_hold'"), std::string::npos) << expected;
    expected += "zinthos: " + path + " not played; the show plays on as it was\n";
    auto deadline = Clock::now() + kSaveShows;
    while (playing.run.StandardError().size() < expected.size() && Clock::now() < deadline)
        playing.run.ReadOutput(50ms);
    EXPECT_EQ(playing.run.StandardError(), expected);

    // Not started again: a new start would show the DOS prompt, then a
    // second of black.
    for (auto until = Clock::now() + 1s; Clock::now() < until;)
        ASSERT_EQ(playing.Shows(defaultHold, 0ms), "") << "the show did not play on";
    EXPECT_LT(Clock::now(), playing.shown + kDefaultHoldEnd) << "the checks ran past the advert's hold";

    const std::string ownBoard = test::FileText(ZINTHOS_OWN_BOARD_ADVERT);
    const Hold hold = HoldOf(ownBoard);
    std::ofstream(path, std::ios::trunc) << ownBoard;
    EXPECT_EQ(playing.Shows(hold.frame, kSaveShows + hold.startsAt), "") << "the good save's hold";
    EXPECT_TRUE(playing.run.Running());
}

}  // namespace
