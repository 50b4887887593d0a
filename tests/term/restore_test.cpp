// zinthos-term in a pseudo-terminal, as a user runs it: raw mode and the
// alternate screen while the show plays, and the terminal as it was found
// after every way out: the end of the show, Ctrl-C, SIGTERM, SIGHUP; a
// closed terminal ends it too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

const char kAlternateScreenOn[] = "\x1b[?1049h";
const char kGivenBack[] = "\x1b[?25h\x1b[?1049l";

class PtyRun {
public:
    explicit PtyRun(const std::vector<std::string>& arguments) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 30;
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            std::vector<char*> argv;
            std::vector<std::string> copy = arguments;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            setenv("TERM", "xterm-256color", 1);
            unsetenv("COLORTERM");
            unsetenv("TERM_PROGRAM");
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The terminal's settings are read through a descriptor of its own.
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        tcgetattr(slave, &found);
    }
    ~PtyRun() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }

    // Reads the output until `until` holds or the time is up.
    bool ReadUntil(std::function<bool()> until, std::chrono::milliseconds limit) {
        auto deadline = SteadyClock::now() + limit;
        while (!until()) {
            if (SteadyClock::now() >= deadline || master < 0) return false;
            pollfd in{master, POLLIN, 0};
            if (poll(&in, 1, 50) > 0) {
                char buffer[65536];
                ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0) output.append(buffer, size_t(n));
                else if (n <= 0 && Exited(0ms)) return until();
            } else if (Exited(0ms)) {
                return until();
            }
        }
        return true;
    }
    bool Exited(std::chrono::milliseconds wait) {
        auto deadline = SteadyClock::now() + wait;
        do {
            if (exited) return true;
            int s = 0;
            if (waitpid(pid, &s, WNOHANG) == pid) {
                exited = true;
                status = s;
                return true;
            }
            std::this_thread::sleep_for(10ms);
        } while (SteadyClock::now() < deadline);
        return false;
    }
    bool Raw() {
        termios now;
        tcgetattr(slave, &now);
        return !(now.c_lflag & ICANON) && !(now.c_lflag & ECHO);
    }
    bool AsFound() {
        termios now;
        tcgetattr(slave, &now);
        return now.c_lflag == found.c_lflag && now.c_iflag == found.c_iflag && now.c_oflag == found.c_oflag;
    }
    void Type(const std::string& keys) { [[maybe_unused]] ssize_t n = write(master, keys.data(), keys.size()); }
    void CloseTerminal() {
        close(master);
        master = -1;
    }

    int pid = -1;
    int master = -1;
    int slave = -1;
    termios found{};
    std::string output;
    bool exited = false;
    int status = 0;
};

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
