// The telnet service under load: one zinthos-term --telnet server and
// thousands of scripted callers on the loopback (half of them BBS clients
// in code page 437, half xterms in 256 colours), two from each address of
// 127.1.0.0/16, each watching the show to the exit prompt, pressing a key
// a second into it and waiting for the end. Prints key=value lines: the
// server's CPU per caller's show, its memory per caller (the peak over
// the idle server), and how late the ends came after the keys.
//
//   telnet_load ZINTHOS_TERM [CALLERS_PER_MODE]   (1000 unless given)
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "service/recorded_show.h"
#include "telnet_caller.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Sets both the server's limit per address and how callers are dealt out to addresses, so the two
// stay in step.
constexpr int kCallersPerAddress = 2;
// The end of every show: the screen given back.
const char kScreenBack[] = "\x1b[H\x1b[?25h";
constexpr double kOnTimeSeconds = 0.5;

// Binding to port 0 lets the kernel pick a free port, which getsockname reads back. The socket is
// closed again so that the server can bind that port itself.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The server's CPU seconds (user and system) and resident kB so far.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name, field 2, stands in parentheses and may hold spaces, so counting starts
    // after the last ')' and its space, at field 3. Fields 14 and 15 are the user and system time
    // in clock ticks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stod(field);
        if (i == 15) system = std::stod(field);
    }
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // stol skips the blanks after the colon and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

struct Outcome {
    // Stays false for a caller that could not connect, lost the line early or did not get the
    // closing sequence.
    bool ended = false;
    double lateSeconds = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: telnet_load ZINTHOS_TERM [CALLERS_PER_MODE]\n");
        return 2;
    }
    int perMode = argc > 2 ? std::atoi(argv[2]) : 1000;
    int callers = 2 * perMode;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Each caller holds a socket in this process, and the spawned server inherits the raised limit
    // for its own side.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    int port = FreePort();
    std::vector<std::string> arguments = {argv[1],
                                          "--telnet",
                                          "127.0.0.1:" + std::to_string(port),
                                          "--max-callers",
                                          std::to_string(callers),
                                          "--max-per-address",
                                          std::to_string(kCallersPerAddress)};
    // These pointers lead into the strings of `arguments`, which must stay alive and unchanged
    // until the spawn.
    std::vector<char*> args;
    for (std::string& a : arguments) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t server = -1;
    if (posix_spawn(&server, argv[1], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "telnet_load: cannot start %s\n", argv[1]);
        return 1;
    }
    // Ready when it takes a call.
    for (int i = 0; i < 200; ++i) {
        termtest::TelnetCaller probe(port, {});
        if (probe.Connected()) break;
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(500ms);  // the probe's line let go
    // Both baselines are read once the server is up and idle, so its start-up is not charged to
    // the callers.
    double cpuBefore = CpuSeconds(server);
    long idleKb = ResidentKb(server);
    const term::RecordedShow show;
    // Whole milliseconds, then the extra second: a key wait at 11,800,000,000 ns puts the key at
    // 12,800 ms.
    auto keyAt = std::chrono::milliseconds(show.KeyWaitNs() / 1'000'000) + 1s;

    std::atomic<bool> running{true};
    // Starts at the idle figure, so the growth printed at the end cannot be negative. Only the
    // sampler writes it while the callers run, so its separate load and store lose no update.
    std::atomic<long> peakKb{idleKb};
    std::thread sampler([&] {
        while (running) {
            peakKb = std::max(peakKb.load(), ResidentKb(server));
            std::this_thread::sleep_for(100ms);
        }
    });
    // Sized before any thread starts and never resized, and each thread writes only its own
    // element, so no lock is needed.
    std::vector<Outcome> outcomes(static_cast<size_t>(callers));
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i) {
        // `i` is copied because the loop goes on changing it while the threads run.
        threads.emplace_back([&, i] {
            termtest::CallerScript script;
            bool ansi = i % 2 == 0;
            script.terminalType = ansi ? "ANSI" : "xterm-256color";
            script.replies = ansi ? "" : "\x1b[?62c";
            int address = i / kCallersPerAddress;
            script.from = "127.1." + std::to_string(address / 250) + "." + std::to_string(address % 250 + 1);
            termtest::TelnetCaller caller(port, script);
            if (!caller.Connected() || !caller.Watch(keyAt)) return;
            // Marks where the output stood before the key, so that the closing sequence is looked
            // for only in what came after it.
            size_t before = caller.Data().size();
            auto pressed = SteadyClock::now();
            caller.Type("x");
            caller.WaitForClose(30s);
            if (auto end = caller.WhenReceived(kScreenBack, before)) {
                outcomes[size_t(i)] = {true, std::chrono::duration<double>(*end - pressed).count()};
            }
        });
    }
    for (std::thread& t : threads) t.join();
    running = false;
    sampler.join();
    // Read before the server is stopped, because its /proc entry goes once waitpid has reaped it.
    double cpu = CpuSeconds(server) - cpuBefore;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);

    int ended = 0, onTime = 0;
    double lateSum = 0, lateWorst = 0;
    for (const Outcome& o : outcomes) {
        if (!o.ended) continue;
        ++ended;
        // Adds 1 or 0; an end exactly half a second late still counts as on time.
        onTime += o.lateSeconds <= kOnTimeSeconds;
        lateSum += o.lateSeconds;
        lateWorst = std::max(lateWorst, o.lateSeconds);
    }
    std::printf("telnet_callers=%d\n", callers);
    std::printf("telnet_shows_ended=%d\n", ended);
    std::printf("telnet_shows_on_time=%d\n", onTime);
    std::printf("telnet_cpu_per_caller_s=%.6f\n", cpu / callers);
    // With 2000 callers, a peak of 60,000 kB over an idle 10,000 kB gives 0.0244 MB each. The
    // divisor is the number of callers started, while the mean lateness is taken over the shows
    // that ended.
    std::printf("telnet_memory_per_caller_mb=%.4f\n", double(peakKb - idleKb) / 1024 / callers);
    std::printf("telnet_server_idle_mb=%.1f\n", idleKb / 1024.0);
    std::printf("telnet_server_peak_mb=%.1f\n", peakKb / 1024.0);
    std::printf("telnet_late_mean_ms=%.1f\n", ended ? lateSum / ended * 1000 : 0.0);
    std::printf("telnet_late_worst_ms=%.1f\n", lateWorst * 1000);
    // Late ends do not fail the run; a single show without its end does.
    return ended == callers ? 0 : 1;
}
