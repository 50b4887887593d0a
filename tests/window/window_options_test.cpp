// The window program's command line: each argument list with its exit
// code and where its words go. Those that get past the parser try to open
// a window, and without a display they end with 1 and the display error,
// which tells them apart from usage errors; --fullscreen on a virtual X
// server asks the window manager for full screen at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using xsession::ExitStatus;
using xsession::ProgramRun;
using xsession::VirtualScreen;

const std::string kProgram = ZINTHOS_PROGRAM;
const std::string kVersionLine = std::string("zinthos ") + ZINTHOS_VERSION + "\n";

enum class Stream { Out, Err };

struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    Stream words;         // the one stream that carries anything; the other stays empty
    std::string mention;  // what it must say there
};

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

const std::string kNoDisplay = "no display to open a window on";

const OptionsCase kCases[] = {
    {"Help", {"--help"}, 0, Stream::Out, "--fullscreen"},
    {"ShortHelp", {"-h"}, 0, Stream::Out, "Usage: zinthos"},
    {"HelpBeforeOthers", {"--help", "extra"}, 0, Stream::Out, "Usage: zinthos"},
    {"Version", {"--version"}, 0, Stream::Out, kVersionLine},
    {"Nothing", {}, 1, Stream::Err, kNoDisplay},
    {"Fullscreen", {"--fullscreen"}, 1, Stream::Err, kNoDisplay},
    {"Positional", {"extra"}, 2, Stream::Err, "extra"},
    {"FullscreenAndPositional", {"--fullscreen", "show.gif"}, 2, Stream::Err, "show.gif"},
    {"UnknownOption", {"--window"}, 2, Stream::Err, "--window"},
    {"ShortUnknown", {"-f"}, 2, Stream::Err, "-f"},
    {"Abbreviated", {"--full"}, 2, Stream::Err, "--full"},
    {"FlagWithValue", {"--fullscreen=0"}, 2, Stream::Err, "fullscreen"},
    {"EmptyArgument", {""}, 2, Stream::Err, "not expected"},
};

class WindowOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(WindowOptions, ExitCodeAndOutput) {
    const OptionsCase& c = GetParam();
    ProgramRun run(kProgram, c.arguments, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    ExitStatus status = run.Wait(10s);
    ASSERT_TRUE(status.exited) << "killed by signal " << status.signal;
    EXPECT_EQ(status.code, c.exitCode) << "stderr: " << run.StandardError();
    const std::string& out = run.StandardOutput();
    const std::string& err = run.StandardError();
    const std::string& said = c.words == Stream::Out ? out : err;
    EXPECT_EQ(c.words == Stream::Out ? err : out, "");
    EXPECT_NE(said.find(c.mention), std::string::npos) << "stdout: " << out << "stderr: " << err;
    EXPECT_TRUE(said.empty() || said.back() == '\n') << "the last line has no end: " << said;
}

INSTANTIATE_TEST_SUITE_P(Arguments, WindowOptions, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowOptions, VersionIsOneLineExactly) {
    ProgramRun run(kProgram, {"--version"}, {});
    ASSERT_TRUE(run.Wait(10s).exited);
    EXPECT_EQ(run.StandardOutput(), kVersionLine);
}

// With --fullscreen the request comes as the window shows, without F11;
// without it, none comes.
TEST(WindowOptions, FullscreenAsksForTheWholeScreenAtOnce) {
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "--fullscreen" : "no arguments");
        VirtualScreen screen(1024, 768);
        ASSERT_TRUE(screen.Started()) << screen.Error();
        xsession::WindowManagerRequests windowManager(screen.Connection());
        std::vector<std::string> arguments;
        if (fullScreen) arguments.push_back("--fullscreen");
        ProgramRun run(kProgram, arguments,
                       {{"DISPLAY", screen.Name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
        auto window = xsession::WaitForWindow(screen.Connection(), "ZINTHOS BBS", 10s);
        ASSERT_TRUE(window) << "stderr: " << run.StandardError();
        auto request = windowManager.WaitForFullscreenRequest(*window, fullScreen ? 3s : 1500ms);
        if (fullScreen) {
            EXPECT_EQ(request, true);
        } else {
            EXPECT_EQ(request, std::nullopt);
        }
        run.Signal(SIGTERM);
        ExitStatus status = run.Wait(3s);
        EXPECT_TRUE(status.exited);
        EXPECT_EQ(status.code, 128 + SIGTERM);
        EXPECT_EQ(run.StandardOutput(), "");
        EXPECT_EQ(run.StandardError(), "");
    }
}

}  // namespace
