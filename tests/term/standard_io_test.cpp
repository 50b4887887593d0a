// zinthos-term where its standard input or output is no terminal, and on
// terminals that answer nothing: the terminfo entry decides the mode, a
// terminal without colour and an output that is no terminal are refused
// unless --mode is given, keys come from a pipe as from a terminal and
// the end of a pipe is no key; and every exit status the program has.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "pty_run.h"
#include "terminal/picture_mode.h"
#include "terminal/terminfo_entry.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using term::PictureMode;

// What a terminal that answers nothing gets, by its terminfo entry
// (Debian's ncurses-base).
struct TerminfoCase {
    const char* term;
    PictureMode mode;
    bool codePage437;
    bool alternateScreen;
    bool noColour;
};

const TerminfoCase kTerminfoCases[] = {
    {"xterm-256color", PictureMode::Palette256, false, true, false},
    {"xterm", PictureMode::Ansi16, false, true, false},
    {"linux", PictureMode::Ansi16, false, false, false},
    {"vt100", PictureMode::Ansi16, false, false, true},
    {"dumb", PictureMode::Ansi16, false, false, true},
};

TEST(Terminfo, ASilentTerminalGetsWhatItsEntrySays) {
    for (const TerminfoCase& c : kTerminfoCases) {
        SCOPED_TRACE(c.term);
        term::TerminalHints hints;
        hints.term = c.term;
        hints.terminfo = term::LookUpTerminfo(c.term);
        ASSERT_TRUE(hints.terminfo) << "no entry";
        term::ModeChoice choice = term::ChooseMode({}, hints);
        EXPECT_EQ(choice.mode, c.mode) << term::NameOf(choice.mode);
        EXPECT_EQ(choice.codePage437, c.codePage437);
        EXPECT_EQ(choice.alternateScreen, c.alternateScreen);
        EXPECT_EQ(choice.noColour, c.noColour);
        // What the terminal answers outranks its entry.
        term::ReplyParser replies;
        std::string sixel = "\x1b[?63;4c";
        replies.Feed(sixel.data(), sixel.size());
        EXPECT_EQ(term::ChooseMode(replies.Replies(), hints).mode, PictureMode::Sixel);
    }
}

TEST(Terminfo, OnlyPlainEntryNamesAreLookedUp) {
    // A telnet caller's type in capitals finds its entry.
    EXPECT_TRUE(term::LookUpTerminfo("XTERM"));
    const std::vector<std::string> refused = {
        "",        "../../etc/passwd", "/lib/terminfo/x/xterm", "no-such-terminal", "-x",
        ".hidden", "xterm\n",          std::string(100, 'x')};
    for (const std::string& name : refused) EXPECT_FALSE(term::LookUpTerminfo(name)) << name;
}

// A silent terminal in a pty: the bytes it is sent, and how it ends.
struct SilentCase {
    const char* term;
    int status;
    const char* said;      // in what the terminal shows; "" for nothing asked
    bool queried;          // the queries were sent
    bool alternateScreen;  // the show went to the alternate screen
};

TEST(Terminfo, ASilentTerminalWithoutColourIsToldSoAndTheOthersPlay) {
    const SilentCase cases[] = {
        {"dumb", 2, "shows no colour", false, false},
        {"vt100", 2, "shows no colour", true, false},
        {"linux", 0, "", true, false},
        {"xterm-256color", 0, "", true, true},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.term);
        termtest::PtyRun run({ZINTHOS_TERM_PATH, "--reply-timeout", "100"}, termtest::PtyTerminal{c.term});
        if (c.status == 0) {
            ASSERT_TRUE(run.ReadUntil([&] { return run.Saw("\x1b[2J"); }, 5s));
            run.ReadUntil([] { return false; }, 300ms);
            kill(run.pid, SIGTERM);
        }
        run.ReadUntil([&] { return run.exited; }, 10s);
        ASSERT_TRUE(run.Exited(2s));
        ASSERT_TRUE(WIFEXITED(run.status));
        int expected = c.status == 0 ? 128 + SIGTERM : c.status;
        EXPECT_EQ(WEXITSTATUS(run.status), expected);
        EXPECT_TRUE(run.Saw(c.said)) << run.output;
        EXPECT_EQ(run.Saw("\x1b[c"), c.queried);
        EXPECT_EQ(run.Saw("\x1b[?1049h"), c.alternateScreen);
    }
}

// A terminal with synchronised output: every begin has its end, however
// the show ends.
TEST(SynchronisedOutput, EveryBeginHasItsEnd) {
    termtest::PtyRun run({ZINTHOS_TERM_PATH, "--reply-timeout", "300"});
    bool answered = false;
    run.ReadUntil(
        [&] {
            if (!answered && run.Saw("\x1b[c")) {
                answered = true;
                run.Type("\x1b[?2026;2$y\x1b[?62;22c");
            }
            return false;
        },
        2500ms);
    run.Type("\x03");
    run.ReadUntil([&] { return run.exited; }, 10s);
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = run.output.find(what); at != std::string::npos; at = run.output.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_GT(count("\x1b[?2026h"), 0u);
    EXPECT_EQ(count("\x1b[?2026h"), count("\x1b[?2026l"));
}

// The program with standard input a pipe the test writes and standard
// output a file.
class PipedRun {
public:
    explicit PipedRun(const std::vector<std::string>& arguments, bool inputIsNull = false) {
        int fds[2];
        if (pipe(fds) != 0) return;
        outPath = std::filesystem::temp_directory_path() / ("zinthos-term-piped-" + std::to_string(getpid()) + "-" +
                                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        started = SteadyClock::now();
        pid = fork();
        if (pid == 0) {
            int in = inputIsNull ? open("/dev/null", O_RDONLY) : fds[0];
            dup2(in, STDIN_FILENO);
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            close(fds[1]);
            std::vector<std::string> copy = arguments;
            std::vector<char*> argv = {const_cast<char*>(ZINTHOS_TERM_PATH)};
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[0]);
        input = fds[1];
        if (inputIsNull) CloseInput();
    }
    ~PipedRun() {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        CloseInput();
        std::filesystem::remove(outPath);
    }
    void Write(const std::string& bytes) { [[maybe_unused]] ssize_t n = write(input, bytes.data(), bytes.size()); }
    void CloseInput() {
        if (input >= 0) close(input);
        input = -1;
    }
    // Waits for the end: the seconds it took, or nothing when it did not end.
    std::optional<double> Wait(std::chrono::milliseconds limit) {
        auto deadline = SteadyClock::now() + limit;
        while (SteadyClock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return std::chrono::duration<double>(SteadyClock::now() - started).count();
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }
    std::string Output() const {
        std::ifstream file(outPath, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    int pid = -1;
    int status = 0;

private:
    int input = -1;
    bool ended = false;
    std::filesystem::path outPath;
    SteadyClock::time_point started;
};

// The exit prompt is complete, and the show waits for its key, 11.73 s
// into the show.
constexpr double kKeyWaitSeconds = 11.7;
// How long after the moment it should the program may take to end.
constexpr double kEndingSeconds = 1.5;
const char kScreenGivenBack[] = "\x1b[0m\x1b[2J\x1b[H\x1b[?25h";

struct PipeCase {
    const char* name;
    double keyAt;    // seconds; negative for none
    double closeAt;  // seconds; negative: kept open
    bool nullInput;  // /dev/null instead of a pipe
    double endsAt;   // when the show must end
};

void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }

class KeysOnAPipe : public testing::TestWithParam<PipeCase> {};

TEST_P(KeysOnAPipe, EndTheShowAndTheirEndIsNoKey) {
    const PipeCase& c = GetParam();
    PipedRun run({"--mode", "ansi"}, c.nullInput);
    ASSERT_GT(run.pid, 0);
    auto start = SteadyClock::now();
    auto at = [&](double seconds) { std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds)); };
    std::vector<std::pair<double, std::function<void()>>> steps;
    if (c.keyAt >= 0) steps.push_back({c.keyAt, [&] { run.Write("x"); }});
    if (c.closeAt >= 0) steps.push_back({c.closeAt, [&] { run.CloseInput(); }});
    std::sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [when, step] : steps) {
        at(when);
        step();
    }
    std::optional<double> ended = run.Wait(std::chrono::milliseconds(int((c.endsAt + 8) * 1000)));
    ASSERT_TRUE(ended) << "still playing";
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    EXPECT_GE(*ended, c.endsAt - 0.2);
    EXPECT_LE(*ended, c.endsAt + kEndingSeconds);
    std::string output = run.Output();
    // Nobody to ask: no queries in the recording; the screen given back.
    EXPECT_EQ(output.find("\x1b[c"), std::string::npos);
    EXPECT_NE(output.rfind(kScreenGivenBack), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Term, KeysOnAPipe,
                         testing::Values(PipeCase{"KeyAfterThePrompt", 13.0, -1, false, 13.0},
                                         PipeCase{"KeyThenTheEnd", 0.5, 1.0, false, kKeyWaitSeconds},
                                         PipeCase{"EndWithoutAKey", -1, 0.5, false, kKeyWaitSeconds},
                                         PipeCase{"EndAfterThePromptWithoutAKey", -1, 13.0, false, 13.0},
                                         PipeCase{"DevNull", -1, -1, true, kKeyWaitSeconds}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every exit status that needs no terminal; the signals' own (129, 130,
// 131, 143) are in the terminal's ways out (restore_test.cpp).
TEST(ExitStatus, EachOutcomeHasItsStatusAndItsWords) {
    std::string scratch = std::filesystem::temp_directory_path() / ("zinthos-term-exit-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    std::ofstream(scratch + "/bad.toml") << "[advert\n";
    std::ofstream(scratch + "/DOOR32.SYS") << "2\n";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        const char* said;  // in standard error, or standard output for 0
    } cases[] = {
        {"Version", {"--version"}, 0, "zinthos-term "},
        {"HelpWithDefaults", {"--help"}, 0, "=400"},
        {"UnknownOption", {"--no-such-option"}, 2, "--no-such-option"},
        {"FaultyAdvert", {"--advert", scratch + "/bad.toml"}, 2, "bad.toml"},
        {"NoTerminal", {}, 2, "standard output is not a terminal"},
        {"DropFileWithoutASocket", {"--door32", scratch + "/DOOR32.SYS"}, 1, "DOOR32.SYS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string command = std::string(ZINTHOS_TERM_PATH);
        for (const std::string& a : c.arguments) command += " '" + a + "'";
        command += " </dev/null >" + scratch + "/out 2>" + scratch + "/err";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::ifstream said(scratch + (c.status == 0 ? "/out" : "/err"));
        std::string text((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
