// zinthos-term in a pseudo-terminal, as a user runs it: raw mode and the
// alternate screen while the show plays, and the terminal as it was found
// after every way out: the end of the show, Ctrl-C, SIGTERM, SIGHUP; a
// closed terminal ends it too.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string>

#include "pty_run.h"

namespace {

using namespace std::chrono_literals;
using termtest::PtyRun;

const char kAlternateScreenOn[] = "\x1b[?1049h";
const char kGivenBack[] = "\x1b[?25h\x1b[?1049l";

struct WayOut {
    const char* name;
    std::function<void(PtyRun&)> take;
    bool screenGivenBack;
};

void PrintTo(const WayOut& w, std::ostream* out) { *out << w.name; }

class WaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, LeaveTheTerminalAsItWasFound) {
    PtyRun run({ZINTHOS_TERM_PATH, "--reply-timeout", "100"});
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(run.ReadUntil([&] { return run.output.find(kAlternateScreenOn) != std::string::npos; }, 5s));
    // A frame or two on the screen, then raw mode must hold.
    run.ReadUntil([] { return false; }, 300ms);
    EXPECT_TRUE(run.Raw()) << "not in raw mode while the show plays";
    GetParam().take(run);
    run.ReadUntil([&] { return run.exited; }, 15s);
    ASSERT_TRUE(run.Exited(2s)) << "still running";
    EXPECT_TRUE(WIFEXITED(run.status)) << "killed by signal " << WTERMSIG(run.status);
    if (GetParam().screenGivenBack) {
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_TRUE(run.AsFound()) << "the terminal's settings were not put back";
        size_t back = run.output.rfind(kGivenBack);
        ASSERT_NE(back, std::string::npos) << "the screen was not given back";
        EXPECT_EQ(back + sizeof kGivenBack - 1, run.output.size()) << "output after the screen was given back";
    }
}

INSTANTIATE_TEST_SUITE_P(Term, WaysOut,
                         testing::Values(WayOut{"ShowEnds",
                                                [](PtyRun& run) {
                                                    // The key wait starts at about 11.8 s of the show.
                                                    run.ReadUntil([] { return false; }, 12500ms);
                                                    run.Type("x");
                                                },
                                                true},
                                         WayOut{"CtrlC", [](PtyRun& run) { run.Type("\x03"); }, true},
                                         WayOut{"Sigterm", [](PtyRun& run) { kill(run.pid, SIGTERM); }, true},
                                         WayOut{"Sighup", [](PtyRun& run) { kill(run.pid, SIGHUP); }, true},
                                         WayOut{"TerminalClosed", [](PtyRun& run) { run.CloseTerminal(); }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
