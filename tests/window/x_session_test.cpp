// Stopping the processes the window tests start: a test must end with
// them gone, in bounded time, however they take the request to end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kStopTimeout = 3s;
constexpr int kReadyTimeoutMs = 5'000;

// A shell running `script`, once it has written its first line (after
// setting up its traps); -1 if it did not get that far.
int StartShell(const std::string& script) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return -1;
    int pid = fork();
    if (pid == 0) {
        dup2(ready[1], STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char line = 0;
    bool started = poll(&wait, 1, kReadyTimeoutMs) == 1 && read(ready[0], &line, 1) == 1;
    close(ready[0]);
    if (!started && pid > 0) xsession::StopChild(pid, 0ms);
    return started ? pid : -1;
}

struct StopCase {
    const char* name;
    const char* script;
    bool endsWhenAsked;  // false: it has to be killed
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopChild : public testing::TestWithParam<StopCase> {};

TEST_P(StopChild, LeavesNoProcessBehind) {
    int pid = StartShell(GetParam().script);
    ASSERT_GT(pid, 0) << "the shell did not start";
    EXPECT_EQ(xsession::StopChild(pid, kStopTimeout), GetParam().endsWhenAsked);
    // Reaped, not a zombie: nothing of it is left to signal.
    errno = 0;
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StopChild,
    testing::Values(StopCase{"EndsAtOnce", "echo; while :; do sleep 0.01; done", true},
                    // As an X server does when SIGTERM lands just as it goes to sleep.
                    StopCase{"MissesTheFirstRequest", "trap 'trap - TERM' TERM; echo; while :; do sleep 0.01; done",
                             true},
                    StopCase{"IgnoresEveryRequest", "trap '' TERM; echo; while :; do sleep 0.01; done", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
