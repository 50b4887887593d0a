// The installed window program, started by installed_programs.sh with
// nothing of the build tree on its path: on a virtual X server it opens
// its window, takes a key typed early and ends with 0 after the show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;

TEST(InstalledWindowProgram, OpensItsWindowAndEndsAfterAnEarlyKey) {
    const char* program = std::getenv("ZINTHOS_INSTALLED_PROGRAM");
    const char* path = std::getenv("ZINTHOS_INSTALLED_PATH");
    ASSERT_TRUE(program && path) << "run by installed_programs.sh";
    xsession::VirtualScreen screen(1024, 768);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    xsession::ProgramRun run(program, {},
                             {{"DISPLAY", screen.Name()},
                              {"PATH", path},
                              {"LD_LIBRARY_PATH", ""},
                              {"WAYLAND_DISPLAY", ""},
                              {"SDL_VIDEODRIVER", ""}});
    auto window = xsession::WaitForWindow(screen.Connection(), "ZINTHOS BBS", 10s);
    ASSERT_TRUE(window) << "stderr: " << run.StandardError();
    xsession::Type(screen.Connection(), *window, "space");
    // The show takes about 11.7 s to reach its prompt.
    xsession::ExitStatus status = run.Wait(30s);
    ASSERT_TRUE(status.exited) << "the show did not end; stderr: " << run.StandardError();
    EXPECT_EQ(status.code, 0);
    EXPECT_GT(status.at - run.Started(), 11s) << "ended before the show's end";
    EXPECT_EQ(run.StandardOutput(), "");
    EXPECT_EQ(run.StandardError(), "");
}

}  // namespace
