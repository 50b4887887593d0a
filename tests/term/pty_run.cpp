/*
 * Runs a program under a pseudo-terminal and keeps what a test wants to know of it. The
 * constructor forks the child and keeps two descriptors: keys and output pass through `master`,
 * while the terminal's settings are read through `slave`. ReadUntil gathers output and asks Exited
 * whether the child has gone; Exited reaps it and keeps its status, which later calls and the
 * destructor rely on.
 */
#include "pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace termtest {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

PtyRun::PtyRun(const std::vector<std::string>& arguments) {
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
        // Reached only when execv fails; _exit ends the forked copy without running the test
        // process's own exit handlers.
        _exit(127);
    }
    // The terminal's settings are read through a descriptor of its own.
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    tcgetattr(slave, &found);
}

PtyRun::~PtyRun() {
    // A child already reaped is left alone, since its pid may by now belong to another process.
    if (pid > 0 && !exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
}

bool PtyRun::ReadUntil(std::function<bool()> until, std::chrono::milliseconds limit) {
    auto deadline = SteadyClock::now() + limit;
    while (!until()) {
        if (SteadyClock::now() >= deadline || master < 0) return false;
        pollfd in{master, POLLIN, 0};
        // Waits in slices of 50 ms, so that a silent program still has its exit and the deadline
        // looked at.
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

bool PtyRun::Exited(std::chrono::milliseconds wait) {
    auto deadline = SteadyClock::now() + wait;
    // The body runs before the deadline is tested, so a wait of 0 ms still looks once.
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

bool PtyRun::Raw() {
    termios now;
    tcgetattr(slave, &now);
    return !(now.c_lflag & ICANON) && !(now.c_lflag & ECHO);
}

bool PtyRun::AsFound() {
    termios now;
    tcgetattr(slave, &now);
    return now.c_lflag == found.c_lflag && now.c_iflag == found.c_iflag && now.c_oflag == found.c_oflag;
}

void PtyRun::Type(const std::string& keys) { [[maybe_unused]] ssize_t n = write(master, keys.data(), keys.size()); }

void PtyRun::CloseTerminal() {
    close(master);
    // ReadUntil then returns false unless its condition already holds, and the destructor does not
    // close the descriptor twice.
    master = -1;
}

}  // namespace termtest
