// The telnet server on 127.0.0.1 with scripted callers: negotiation, the
// mode each caller's replies earn, the show to its end, hang-ups, callers
// that never read or send garbage, more callers than allowed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "pictures/screen_painter.h"
#include "running_server.h"
#include "screen_decoding.h"
#include "support/reference_frames.h"
#include "telnet_caller.h"

namespace {

using namespace std::chrono_literals;
using termtest::CallerScript;
using termtest::RunningServer;
using termtest::TelnetCaller;

// The resident memory of this process, where the server runs.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

struct ModeCase {
    const char* name;
    CallerScript script;
    term::PictureMode mode;
    const char* signature;  // bytes only that mode sends
    bool synchronised;      // each frame inside synchronised output
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class CallerMode : public testing::TestWithParam<ModeCase> {};

// The mode comes from the caller's replies to the queries; a caller that
// answers none gets code page 437 once the short wait is over.
TEST_P(CallerMode, ComesFromTheRepliesOrTheTimeOut) {
    RunningServer server;
    TelnetCaller caller(server.Port(), GetParam().script);
    ASSERT_TRUE(caller.Connected());
    // Past the black second, into the fade.
    caller.Watch(2500ms);
    caller.HangUp();
    ASSERT_TRUE(server.WaitForReports(1, 5s));
    EXPECT_EQ(server.Reports()[0].choice.mode, GetParam().mode) << term::NameOf(server.Reports()[0].choice.mode);
    EXPECT_NE(caller.Data().find(GetParam().signature), std::string::npos);
    EXPECT_EQ(caller.Data().find("\x1b[?2026h") != std::string::npos, GetParam().synchronised);
}

INSTANTIATE_TEST_SUITE_P(
    Telnet, CallerMode,
    testing::Values(ModeCase{"Silent", {80, 25, "", false, false, "", 0}, term::PictureMode::Ansi16, "\xDF", false},
                    ModeCase{"Sixel",
                             {80, 25, "xterm", true, true, "\x1b[6;16;8t\x1b[?63;4c", 0},
                             term::PictureMode::Sixel,
                             "\x1bP0;1;0q",
                             false},
                    ModeCase{"Kitty",
                             {80, 25, "xterm-kitty", true, true, "\x1b_Gi=31;OK\x1b\\\x1b[?2026;2$y\x1b[?62c", 0},
                             term::PictureMode::Kitty,
                             "\x1b_Ga=T",
                             true},
                    ModeCase{"Xterm256",
                             {80, 25, "xterm-256color", true, true, "\x1b[?62c", 0},
                             term::PictureMode::Palette256,
                             "\x1b[38;5;",
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// A BBS client watches the whole show in code page 437, sees the
// greetings page as the emulator drew it, types a key and gets the end.
TEST(Telnet, ACallerWatchesTheShowTypesAKeyAndGetsTheEnd) {
    RunningServer server;
    TelnetCaller caller(server.Port(), CallerScript{80, 25, "ANSI", true, true, "", 0});
    ASSERT_TRUE(caller.Connected());
    // The key wait starts at about 11.8 s of the show; the replies' wait
    // comes before it.
    ASSERT_TRUE(caller.Watch(13000ms)) << "the server closed the line";

    // The screen as the caller's terminal shows it now, against the
    // emulator's frames of the key wait painted for the same terminal.
    termtest::VirtualTerminal screen(80, 25);
    screen.Feed(termtest::Cp437BlocksToUtf8(caller.Data()));
    bool matched = false;
    for (const emu::Frame& frame : test::FramesBetween(11800 * test::kMs, 13000 * test::kMs)) {
        term::ModeChoice choice;
        choice.mode = term::PictureMode::Ansi16;
        term::ScreenPainter painter(choice, {80, 25, 0, 0});
        std::string direct;
        painter.Paint(frame, direct);
        termtest::VirtualTerminal expected(80, 25);
        expected.Feed(termtest::Cp437BlocksToUtf8(direct));
        int differ = 0;
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                auto a = screen.At(column, row), b = expected.At(column, row);
                differ += a.character != b.character || a.bgIndex != b.bgIndex || a.blink != b.blink ||
                          (a.character != ' ' && (a.fgIndex != b.fgIndex || a.bold != b.bold));
            }
        }
        matched = matched || differ == 0;
    }
    EXPECT_TRUE(matched) << "the caller's screen is none of the key wait's frames";

    size_t before = caller.Data().size();
    caller.Type("x");
    EXPECT_TRUE(caller.WaitForClose(3000ms)) << "still open after the key";
    std::string end = caller.Data().substr(before);
    EXPECT_NE(end.find("\x1b[0m\x1b[2J\x1b[H\x1b[?25h"), std::string::npos) << "the screen was not given back";
    ASSERT_TRUE(server.WaitForReports(1, 2s));
    EXPECT_EQ(server.Reports()[0].ending, "show ended");
}

TEST(Telnet, AHangUpEndsOnlyThatShow) {
    RunningServer server;
    TelnetCaller stays(server.Port(), {});
    {
        TelnetCaller leaves(server.Port(), {});
        leaves.Watch(1000ms);
    }
    ASSERT_TRUE(server.WaitForReports(1, 3s));
    EXPECT_EQ(server.Reports()[0].ending, "hung up");
    EXPECT_EQ(server.Callers(), 1);
    size_t before = stays.Data().size();
    EXPECT_TRUE(stays.Watch(1500ms));
    EXPECT_GT(stays.Data().size(), before) << "the other show stopped";
}

// A caller whose terminal never reads: it is sent the newest picture
// when it has taken the last, so the server's memory stays flat and other
// callers go on at full pace.
TEST(Telnet, ACallerThatNeverReadsNeitherBlocksNorGrows) {
    term::ServerOptions options;
    options.line.forcedMode = term::PictureMode::TrueColour;
    RunningServer server(options);
    TelnetCaller stuck(server.Port(), {200, 80, "xterm", true, true, "", 4096});
    // Let it negotiate, then it reads no more.
    stuck.Watch(500ms);
    std::this_thread::sleep_for(2000ms);
    long settled = ResidentKb();
    TelnetCaller other(server.Port(), {});
    EXPECT_TRUE(other.Watch(4000ms));
    EXPECT_GT(other.Data().size(), 10000u) << "the other caller's show stalled";
    long grown = ResidentKb() - settled;
    // Frames kept for it would be a third of a megabyte each, some fifteen
    // a second; the other caller's pictures, the allocator's own caches
    // (and the sanitizers' quarantine) account for a megabyte or two.
    EXPECT_LT(grown, 8 * 1024) << "kB grew from " << settled;
    stuck.HangUp();
    ASSERT_TRUE(server.WaitForReports(1, 5s));
    EXPECT_GT(server.Reports()[0].framesDropped, 0u);
}

TEST(Telnet, GarbageAndBrokenSubnegotiationsHarmNobody) {
    RunningServer server;
    TelnetCaller other(server.Port(), {});
    other.Watch(500ms);
    const std::string kGarbage[] = {
        std::string("\xff\xfa\x1f\x01\xff\xf0", 6),                                 // NAWS one byte short
        std::string("\xff\xfa\x1f\x00\x00\x00\x00\xff\xf0", 9),                     // NAWS 0x0
        std::string("\xff\xfa\x1f\xff\xff\xff\xff\xff\xff\xff\xff\xff\xf0", 13),    // NAWS 65535x65535
        std::string("\xff\xfa\x18\x00", 4) + std::string(70000, 'A') + "\xff\xf0",  // a huge TTYPE
        std::string("\xff\xfa\x18", 3) + std::string(5000, '\xff'),                 // SB never ended
        std::string("\xff\xf0\xff\xfb\xff\xff\xfd\x00\xff", 9),
        std::string("\x1b[?\x1b_G\x1bP\x1b]", 9) + std::string(100000, '9'),
    };
    for (const std::string& garbage : kGarbage) {
        TelnetCaller rude(server.Port(), {});
        rude.Watch(200ms);
        rude.SendRaw(garbage);
        for (int i = 0; i < 50; ++i) rude.SendRaw(std::string(1000, char(rand())));
        rude.Watch(300ms);
    }
    size_t before = other.Data().size();
    EXPECT_TRUE(other.Watch(1000ms));
    EXPECT_GT(other.Data().size(), before) << "the polite caller's show stalled";
    TelnetCaller late(server.Port(), {});
    EXPECT_TRUE(late.Watch(1000ms));
    EXPECT_GT(late.Data().size(), 100u) << "no show for a new caller";
}

TEST(Telnet, MoreCallersThanAllowedAreToldTheBoardIsBusy) {
    term::ServerOptions options;
    options.maxCallers = 2;
    RunningServer server(options);
    TelnetCaller first(server.Port(), {}), second(server.Port(), {});
    first.Watch(500ms);
    second.Watch(100ms);
    TelnetCaller third(server.Port(), {});
    EXPECT_TRUE(third.WaitForClose(2000ms));
    EXPECT_EQ(third.Data(), term::kBusyMessage);
    EXPECT_TRUE(first.Watch(300ms));
    EXPECT_EQ(server.Callers(), 2);
}

}  // namespace
