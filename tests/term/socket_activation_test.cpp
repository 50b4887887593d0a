// zinthos-term --systemd-socket started as systemd starts it for
// zinthos-telnet.socket (Accept=no): the listening socket on descriptor
// 3, LISTEN_FDS=1 and LISTEN_PID its own process id. It serves callers
// on that socket with its own caller limit and idle time-out, and refuses
// to start on anything else. systemd-socket-activate, the launcher that
// Debian's systemd ships, starts it for real where it is installed.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "telnet/telnet_server.h"
#include "telnet_caller.h"

namespace {

using namespace std::chrono_literals;
using termtest::TelnetCaller;

constexpr const char kSocketActivate[] = "/usr/bin/systemd-socket-activate";

// A TCP socket on a free port of 127.0.0.1, listening or not.
int LoopbackSocket(bool listening, int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    if (listening && listen(fd, 16) != 0) return -1;
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// What the launcher hands the program.
struct Handover {
    std::vector<int> descriptors;          // become 3, 4, ...
    std::optional<std::string> listenFds;  // LISTEN_FDS, unset if none
    bool pidIsTheProgramsOwn = true;       // LISTEN_PID: its own, or 1
};

class ActivatedProgram {
public:
    // argv[0] is the program, started with the handover in place.
    ActivatedProgram(std::vector<std::string> argv, const Handover& handover) {
        int errors[2];
        if (pipe2(errors, O_CLOEXEC) != 0) return;
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        // Everything the child needs is made before the fork; only the
        // process id is written in after it.
        std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
        std::string pidVariable = "LISTEN_PID=1" + std::string(20, '\0');
        if (handover.listenFds) environment.push_back("LISTEN_FDS=" + *handover.listenFds);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        if (handover.listenFds) envp.push_back(pidVariable.data());
        envp.push_back(nullptr);
        pid = fork();
        if (pid == 0) {
            if (handover.pidIsTheProgramsOwn) WriteNumber(pidVariable.data() + 11, getpid());
            dup2(errors[1], STDERR_FILENO);
            // Out of the way of 3, 4, ... first, then into place, and
            // nothing else open above them.
            std::vector<int> moved;
            for (int fd : handover.descriptors) moved.push_back(fcntl(fd, F_DUPFD, 100));
            int next = 3;
            for (int fd : moved) dup2(fd, next++);
            for (int fd = next; fd < 100; ++fd) close(fd);
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        close(errors[1]);
        errorPipe = errors[0];
    }
    ~ActivatedProgram() {
        if (pid > 0 && !status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (errorPipe >= 0) close(errorPipe);
    }
    bool Started() const { return pid > 0; }

    // The exit status, once it ended within `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!status && std::chrono::steady_clock::now() < deadline) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            else std::this_thread::sleep_for(20ms);
        }
        return status;
    }
    void Signal(int number) { kill(pid, number); }
    // Standard error so far (all of it once the program ended).
    const std::string& Errors() {
        char buffer[4096];
        pollfd in{errorPipe, POLLIN, 0};
        while (poll(&in, 1, 0) > 0) {
            ssize_t n = read(errorPipe, buffer, sizeof buffer);
            if (n <= 0) break;
            errors.append(buffer, size_t(n));
        }
        return errors;
    }
    // Waits until standard error holds `text`.
    bool WaitToSay(const std::string& text, std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (Errors().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

private:
    static void WriteNumber(char* at, long value) {
        char digits[20];
        int count = 0;
        do digits[count++] = char('0' + value % 10);
        while ((value /= 10) > 0);
        while (count > 0) *at++ = digits[--count];
        *at = '\0';
    }
    pid_t pid = -1;
    int errorPipe = -1;
    std::string errors;
    std::optional<int> status;
};

// The server that started on the socket: it says where it serves, shows
// one caller the show, tells the one more than --max-callers that the
// board is busy, lets the first go when it is idle for --idle-timeout,
// and stops on SIGTERM with 0.
void ExpectServesOnTheSocket(ActivatedProgram& program, int port) {
    // The socket listens already: a caller gets through before the
    // server runs, and systemd's launcher starts it only on that call.
    TelnetCaller first(port, {});
    ASSERT_TRUE(first.Connected());
    ASSERT_TRUE(program.WaitToSay("serving the show on 127.0.0.1:" + std::to_string(port) + "\n", 5s))
        << program.Errors();
    // Past the wait for replies and the black second.
    EXPECT_TRUE(first.Watch(3000ms)) << "the first caller's line closed early";
    EXPECT_GT(first.Data().size(), 100u) << "no show for the first caller";
    TelnetCaller second(port, {});
    EXPECT_TRUE(second.WaitForClose(3s));
    EXPECT_EQ(second.Data(), term::kBusyMessage);
    // The first caller has sent nothing since its answers to the options.
    EXPECT_TRUE(first.WaitForClose(8s)) << "the idle caller was not let go";
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(10s), 0) << program.Errors();
}

const std::vector<std::string> kServerArguments = {
    ZINTHOS_TERM_PATH, "--systemd-socket", "--max-callers", "1", "--idle-timeout", "5"};

TEST(SocketActivation, TheHandedOverSocketServesCallersWithinTheServersLimits) {
    int port = 0;
    int listener = LoopbackSocket(true, port);
    ASSERT_GE(listener, 0);
    ActivatedProgram program(kServerArguments, {{listener}, "1", true});
    close(listener);
    ASSERT_TRUE(program.Started());
    ExpectServesOnTheSocket(program, port);
}

TEST(SocketActivation, ANameOrDescriptorThatIsNoListeningSocketIsRefused) {
    int port = 0;
    int unbound = LoopbackSocket(false, port);
    int other = 0;
    int listener = LoopbackSocket(true, other), second = LoopbackSocket(true, other);
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    struct Case {
        const char* what;
        Handover handover;
        const char* said;
    } cases[] = {
        {"nothing handed over", {{}, std::nullopt, true}, "systemd passed no socket"},
        {"a count but no descriptor", {{}, "1", true}, "the sockets systemd passed: Bad file descriptor"},
        {"a pipe", {{pipeEnds[0]}, "1", true}, "descriptor 3 is not a listening TCP socket"},
        {"a socket that does not listen", {{unbound}, "1", true}, "descriptor 3 is not a listening TCP socket"},
        {"another process's sockets", {{listener}, "1", false}, "systemd passed no socket"},
        {"two sockets", {{listener, second}, "2", true}, "systemd passed 2 sockets"},
        {"a count that is no number", {{listener}, "one", true}, "the sockets systemd passed: Invalid argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActivatedProgram program(kServerArguments, c.handover);
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(program.Wait(5s), 1);
        EXPECT_NE(program.Errors().find(c.said), std::string::npos) << program.Errors();
        EXPECT_EQ(program.Errors().find("serving the show"), std::string::npos);
    }
    for (int fd : {unbound, listener, second, pipeEnds[0], pipeEnds[1]}) close(fd);
}

TEST(SocketActivation, SystemdsOwnLauncherStartsTheServer) {
    if (access(kSocketActivate, X_OK) != 0) GTEST_SKIP() << kSocketActivate << " is not installed (systemd)";
    // A port that was free a moment ago; the launcher binds it itself.
    int port = 0;
    int probe = LoopbackSocket(false, port);
    ASSERT_GE(probe, 0);
    close(probe);
    // The launcher listens, sets the variables and becomes zinthos-term.
    std::vector<std::string> argv = {kSocketActivate, "-l", "127.0.0.1:" + std::to_string(port)};
    argv.insert(argv.end(), kServerArguments.begin(), kServerArguments.end());
    ActivatedProgram program(argv, {});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitToSay("Listening on 127.0.0.1:" + std::to_string(port), 5s)) << program.Errors();
    ExpectServesOnTheSocket(program, port);
}

}  // namespace
