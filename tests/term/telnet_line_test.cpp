// What keeps a telnet line and what lets it go, with scripted callers on
// 127.0.0.1: bytes that are not keys keep nothing, a caller that takes
// nothing is let go, the prompt has its time, one address has so many
// lines; a slow reader's show ends on time; Ctrl-C, telnet's Interrupt
// and Break; where the server listens.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "pictures/screen_painter.h"
#include "running_server.h"
#include "service/recorded_show.h"
#include "support/reference_frames.h"
#include "telnet_caller.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;
using termtest::CallerScript;
using termtest::RunningServer;
using termtest::TelnetCaller;

const std::string kIac = "\xff";
const std::string kNop = kIac + "\xf1";
const std::string kInterruptProcess = kIac + "\xf4";
const std::string kBreak = kIac + "\xf3";
const std::string kNawsAgain =
    kIac + "\xfb\x1f" + kIac + "\xfa\x1f" + std::string("\x00\x50\x00\x19", 4) + kIac + "\xf0";
// The end of every show: the screen given back.
const char kScreenBack[] = "\x1b[H\x1b[?25h";

// When the show first looks at the keyboard, after its start.
std::chrono::milliseconds KeyWait() {
    static const term::RecordedShow show;
    return std::chrono::milliseconds(show.KeyWaitNs() / 1'000'000);
}

// A caller that reads nothing: its line holds a few kB and then takes no
// more.
CallerScript NonReader() { return {80, 25, "ANSI", true, true, "", 4096}; }

// Reads what comes (unless the caller reads nothing) and sends `bytes`
// every `every`, until the line closes or `limit` is up; true when closed.
bool SendUntilClosed(TelnetCaller& caller, const std::string& bytes, bool reads, std::chrono::milliseconds every,
                     std::chrono::milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    while (steady_clock::now() < deadline) {
        caller.SendRaw(bytes);
        if (reads) {
            if (!caller.Watch(every)) return true;
        } else {
            std::this_thread::sleep_for(every);
            if (caller.ServerClosed()) return true;
        }
    }
    return !caller.Watch(1ms);
}

// NUL bytes, telnet's NOP and the same negotiation again keep no line:
// callers that send them and take nothing go at the idle time-out, and
// one that reads them and sends them goes at the prompt's time-out.
TEST(TelnetLine, BytesThatAreNotKeysKeepNoLine) {
    term::ServerOptions options;
    options.maxPerAddress = 8;
    // Longer than the advert's hold, when a caller is sent nothing.
    options.line.idleTimeout = 7s;
    options.line.promptTimeout = 1s;
    RunningServer server(options);
    struct Sender {
        const char* name;
        std::string bytes;
        bool reads;
        const char* ending;
    } senders[] = {
        {"NUL", std::string(1, '\0'), false, "idle"},
        {"NOP", kNop, false, "idle"},
        {"negotiation again", kNawsAgain, false, "idle"},
        {"NUL, reading", std::string(1, '\0'), true, "prompt timeout"},
    };
    std::vector<std::thread> threads;
    std::vector<std::unique_ptr<TelnetCaller>> callers;
    for (const Sender& sender : senders) {
        callers.push_back(std::make_unique<TelnetCaller>(server.Port(), sender.reads ? CallerScript{} : NonReader()));
        ASSERT_TRUE(callers.back()->Connected());
    }
    auto start = steady_clock::now();
    for (size_t i = 0; i < std::size(senders); ++i) {
        threads.emplace_back([&, i] {
            TelnetCaller& caller = *callers[i];
            caller.Watch(300ms);  // the negotiation
            SendUntilClosed(caller, senders[i].bytes, senders[i].reads, 200ms, KeyWait() + 6s);
        });
    }
    for (std::thread& t : threads) t.join();
    ASSERT_TRUE(server.WaitForReports(std::size(senders), 5s));
    EXPECT_LT(steady_clock::now() - start, KeyWait() + 5s) << "a line was kept";
    for (const Sender& sender : senders) {
        SCOPED_TRACE(sender.name);
        std::vector<term::CallerReport> reports = server.Reports();
        EXPECT_EQ(
            std::count_if(reports.begin(), reports.end(), [&](const auto& r) { return r.ending == sender.ending; }),
            std::count_if(std::begin(senders), std::end(senders),
                          [&](const Sender& s) { return std::string(s.ending) == sender.ending; }));
    }
}

// A caller that takes nothing goes at the stall time-out, though the
// idle time-out is far off and its keys keep coming.
TEST(TelnetLine, ACallerThatTakesNothingIsLetGo) {
    term::ServerOptions options;
    options.line.stallTimeout = 2s;
    RunningServer server(options);
    TelnetCaller stuck(server.Port(), NonReader());
    stuck.Watch(300ms);
    auto start = steady_clock::now();
    // Keys do not keep a line that takes nothing.
    for (int i = 0; i < 30 && server.Reports().empty(); ++i) {
        stuck.SendRaw("\x1b[A");
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(server.WaitForReports(1, 1s)) << "still held after 6 s";
    EXPECT_EQ(server.Reports()[0].ending, "stalled");
    EXPECT_GE(steady_clock::now() - start, 2s);
}

// Two lines an address: the third caller from 127.0.0.1 is told the
// board is busy and the log says why; another address still gets in.
TEST(TelnetLine, OneAddressHasSoManyLines) {
    term::ServerOptions options;
    options.maxPerAddress = 2;
    RunningServer server(options);
    TelnetCaller first(server.Port(), {}), second(server.Port(), {});
    first.Watch(300ms);
    TelnetCaller third(server.Port(), {});
    EXPECT_TRUE(third.WaitForClose(2000ms));
    EXPECT_EQ(third.Data(), term::kBusyMessage);
    CallerScript elsewhere;
    elsewhere.from = "127.0.0.2";
    TelnetCaller other(server.Port(), elsewhere);
    EXPECT_TRUE(other.Watch(1000ms)) << "a caller from another address was let go";
    EXPECT_GT(other.Data().size(), 100u);
    EXPECT_EQ(server.Callers(), 3);
    std::vector<std::string> log = server.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("refused 127.0.0.1") != std::string::npos && line.find("address") != std::string::npos;
    })) << "the log does not say why";
}

// A caller whose client answers telnet's questions but no terminal query
// gets the show soon after its telnet answers, not at the end of the
// replies' wait.
TEST(TelnetLine, ACallerThatAnswersNoQueryIsNotKeptWaiting) {
    term::ServerOptions options;
    options.line.replyTimeout = 3000ms;
    RunningServer server(options);
    TelnetCaller caller(server.Port(), {80, 25, "ANSI", true, true, "", 0});
    caller.Watch(2000ms);
    auto shown = caller.WhenReceived("\x1b[2J");
    ASSERT_TRUE(shown) << "no show at all";
    EXPECT_LT(*shown - caller.ConnectedAt(), 1500ms);
}

struct SlowReader {
    const char* name;
    CallerScript script;
    bool characterMode;  // else the lateness allowed is one whole picture's time
};

// A caller reading at 56 kbit/s presses a key a second into the prompt:
// its show ends on time, within half a second in the character modes,
// in the picture modes late by no more than one whole picture takes to
// send at that rate.
TEST(TelnetLine, AReaderAt56kGetsTheEndOnTime) {
    constexpr int kModemBytesPerSecond = 56'000 / 8;
    // A modem's bytes wait on its line, where the server sees them unread,
    // not in the caller's own buffers: the smallest receive buffer.
    constexpr int kModemBuffer = 1024;
    const SlowReader readers[] = {
        {"ANSI", {80, 25, "ANSI", true, true, "", kModemBuffer, kModemBytesPerSecond}, true},
        {"256 colours",
         {80, 25, "xterm-256color", true, true, "\x1b[?62c", kModemBuffer, kModemBytesPerSecond},
         true},
        {"256 colours 200x60",
         {200, 60, "xterm-256color", true, true, "\x1b[?62c", kModemBuffer, kModemBytesPerSecond},
         true},
        {"sixel",
         {80, 25, "xterm", true, true, "\x1b[6;16;8t\x1b[?63;4c", kModemBuffer, kModemBytesPerSecond},
         false},
    };
    term::ServerOptions options;
    options.maxPerAddress = 8;
    RunningServer server(options);
    std::vector<std::thread> threads;
    std::vector<std::string> failures(std::size(readers));
    for (size_t i = 0; i < std::size(readers); ++i) {
        threads.emplace_back([&, i] {
            const SlowReader& reader = readers[i];
            TelnetCaller caller(server.Port(), reader.script);
            if (!caller.Watch(KeyWait() + 1s)) {
                failures[i] = "closed before the key";
                return;
            }
            size_t before = caller.Data().size();
            auto pressed = steady_clock::now();
            caller.Type("x");
            caller.WaitForClose(30s);
            auto ended = caller.WhenReceived(kScreenBack, before);
            if (!ended) {
                failures[i] = "the screen was not given back";
                return;
            }
            std::chrono::duration<double> late = *ended - pressed;
            std::cout << reader.name << ": the end " << late.count() << " s after the key\n";
            double allowed = 0.5;
            if (!reader.characterMode) {
                // The prompt's picture whole, as the caller's terminal is sent it.
                term::ModeChoice choice;
                choice.mode = term::PictureMode::Sixel;
                term::ScreenPainter painter(choice, {80, 25, 8, 16});
                std::string whole;
                painter.Paint(test::FrameAt(uint64_t(KeyWait().count()) * test::kMs), whole);
                allowed += double(whole.size()) / kModemBytesPerSecond;
            }
            if (late.count() > allowed)
                failures[i] = "late by " + std::to_string(late.count()) + " s, allowed " + std::to_string(allowed);
        });
    }
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < std::size(readers); ++i) EXPECT_EQ(failures[i], "") << readers[i].name;
    ASSERT_TRUE(server.WaitForReports(std::size(readers), 5s));
    for (const term::CallerReport& report : server.Reports()) {
        EXPECT_EQ(report.ending, "show ended") << term::NameOf(report.choice.mode);
    }
}

// Ctrl-C and telnet's Interrupt Process end the show at once, the screen
// given back; telnet's Break is Ctrl-Break on the PC: the show goes on to
// its prompt and ends there.
TEST(TelnetLine, InterruptsAndBreak) {
    term::ServerOptions options;
    options.maxPerAddress = 4;
    RunningServer server(options);
    struct Case {
        const char* name;
        std::string bytes;
        bool atOnce;
    } cases[] = {{"Ctrl-C", "\x03", true}, {"Interrupt Process", kInterruptProcess, true}, {"Break", kBreak, false}};
    std::vector<std::thread> threads;
    std::vector<std::string> failures(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        threads.emplace_back([&, i] {
            TelnetCaller caller(server.Port(), {});
            caller.Watch(1500ms);
            size_t before = caller.Data().size();
            auto sent = steady_clock::now();
            caller.SendRaw(cases[i].bytes);
            bool closed = caller.WaitForClose(KeyWait() + 3s);
            auto took = steady_clock::now() - sent;
            if (!closed) failures[i] = "still open";
            else if (caller.Data().find(kScreenBack, before) == std::string::npos)
                failures[i] = "screen not given back";
            else if (cases[i].atOnce && took > 1s) failures[i] = "not at once";
            else if (!cases[i].atOnce && took < KeyWait() - 2500ms) failures[i] = "before the prompt";
        });
    }
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(failures[i], "") << cases[i].name;
    ASSERT_TRUE(server.WaitForReports(3, 3s));
    std::vector<std::string> endings;
    for (const term::CallerReport& report : server.Reports()) endings.push_back(report.ending);
    std::sort(endings.begin(), endings.end());
    EXPECT_EQ(endings, (std::vector<std::string>{"interrupted", "interrupted", "show ended"}));
}

// Listening on IPv6's loopback, and on a host name.
TEST(TelnetLine, ListensOnIpv6AndHostNames) {
    struct Case {
        const char* listen;
        const char* connect;
    } cases[] = {{"::1", "::1"}, {"localhost", "127.0.0.1"}, {"::", "127.0.0.1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listen);
        bool ipv6 = std::string(c.listen).find(':') != std::string::npos;
        if (ipv6) {
            int probe = socket(AF_INET6, SOCK_STREAM, 0);
            sockaddr_in6 loopback{};
            loopback.sin6_family = AF_INET6;
            loopback.sin6_addr = in6addr_loopback;
            bool usable = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
            if (probe >= 0) close(probe);
            if (!usable) {
                std::cout << "skipped " << c.listen << ": this machine has no IPv6 loopback\n";
                continue;
            }
        }
        term::ServerOptions options;
        options.address.host = c.listen;
        RunningServer server(options);
        CallerScript script;
        script.host = c.connect;
        TelnetCaller caller(server.Port(), script);
        ASSERT_TRUE(caller.Connected());
        EXPECT_TRUE(caller.Watch(800ms));
        EXPECT_GT(caller.Data().size(), 100u);
    }
}

}  // namespace

namespace {

// The program refuses a wrong address or a server's option without a
// server as a usage error (2) saying what was wrong, and a port it cannot
// have as a failure (1) naming it.
TEST(TelnetCommand, RefusesWhatCannotBeServed) {
    int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    socklen_t length = sizeof loopback;
    getsockname(taken, reinterpret_cast<sockaddr*>(&loopback), &length);
    std::string busyPort = std::to_string(ntohs(loopback.sin_port));
    struct Case {
        std::string arguments;
        int status;
        std::string said;
    } cases[] = {
        {"--telnet no-such-host.invalid:2323", 2, "no-such-host.invalid"},
        {"--telnet ::1:2323", 2, "brackets"},
        {"--telnet '[::1]:x'", 2, "port"},
        {"--max-per-address 3", 2, "--telnet"},
        {"--prompt-timeout 3", 2, "--telnet"},
        {"--telnet 127.0.0.1:" + busyPort, 1, "127.0.0.1:" + busyPort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string command = std::string(ZINTHOS_TERM_PATH) + " " + c.arguments + " 2>&1 </dev/null";
        FILE* program = popen(command.c_str(), "r");
        ASSERT_NE(program, nullptr);
        std::string said;
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, program)) said.append(buffer, n);
        int status = pclose(program);
        EXPECT_EQ(WEXITSTATUS(status), c.status) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    close(taken);
}

}  // namespace

namespace {

// The log counts the lines in use and the callers refused, now and then
// (once a minute unless told).
TEST(TelnetLog, CountsLinesInUseAndRefusals) {
    term::ServerOptions options;
    options.maxCallers = 1;
    options.logInterval = 300ms;
    RunningServer server(options);
    TelnetCaller first(server.Port(), {});
    first.Watch(200ms);
    TelnetCaller second(server.Port(), {});
    EXPECT_TRUE(second.WaitForClose(1000ms));
    first.Watch(500ms);
    std::vector<std::string> log = server.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("lines in use 1 of 1") != std::string::npos &&
               line.find(" 1 (1 every line taken") != std::string::npos;
    })) << "no count of the lines and the refusal";
    first.HangUp();
    ASSERT_TRUE(server.WaitForReports(1, 2s));
    log = server.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("caller 127.0.0.1 type=ANSI mode=ansi size=80x25 ", 0) == 0 &&
               line.find(" ended: hung up") != std::string::npos;
    })) << "no line for the caller's end";
}

}  // namespace

namespace {

// A caller whose window grows mid-show is drawn whole at the size it
// sent last.
TEST(TelnetLine, AResizedCallerIsDrawnAtItsNewSize) {
    RunningServer server;
    TelnetCaller caller(server.Port(), {});
    caller.Watch(1500ms);
    size_t before = caller.Data().size();
    // A burst of sizes, the last 200x60.
    for (int columns = 100; columns <= 200; columns += 10) {
        caller.SendRaw(kIac + "\xfa\x1f" + std::string{char(0), char(columns), char(0), char(60)} + kIac + "\xf0");
    }
    ASSERT_TRUE(caller.Watch(2500ms));
    std::string after = caller.Data().substr(before);
    EXPECT_NE(after.find("\x1b[2J"), std::string::npos) << "not drawn whole";
    bool wide = false;
    for (size_t at = after.find("\x1b["); at != std::string::npos; at = after.find("\x1b[", at + 2)) {
        int row = 0, column = 0;
        char end = 0;
        if (std::sscanf(after.c_str() + at, "\x1b[%d;%d%c", &row, &column, &end) == 3 && end == 'H')
            wide = wide || column > 80;
    }
    EXPECT_TRUE(wide) << "nothing drawn past the old 80 columns";
    caller.HangUp();
    ASSERT_TRUE(server.WaitForReports(1, 3s));
    EXPECT_EQ(server.Reports()[0].size.columns, 200);
    EXPECT_EQ(server.Reports()[0].size.rows, 60);
}

}  // namespace
