#include "telnet/telnet_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "telnet/session_report.h"

extern char** environ;

namespace term {

const char kBusyMessage[] = "The board is busy: every line is taken. Please call again later.\r\n";

namespace {

// The socket's own send buffer: a few frames, so that the newest frame
// waits in the caller's slot rather than in the kernel.
constexpr int kSendBuffer = 64 * 1024;
// How often finished callers are looked for.
constexpr int kReapIntervalMs = 200;
// Callers' processes given back their screens before they are killed.
constexpr std::chrono::seconds kEndGrace{3};

// The address and port a socket is bound to, IPv4 or IPv6 (a socket unit
// may listen on either).
void NameOf(int socket, std::string& address, int& port) {
    sockaddr_storage name{};
    socklen_t length = sizeof name;
    char text[INET6_ADDRSTRLEN] = "?";
    port = 0;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&name), &length) != 0) return;
    if (name.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&name);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
        address = text;
    } else if (name.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&name);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
        address = std::string("[") + text + "]";
    }
}

}  // namespace

TelnetServer::TelnetServer(ServerOptions options) : options(std::move(options)) {}

TelnetServer::~TelnetServer() {
    EndAll();
    for (int listener : listeners) close(listener);
    if (stopPipe[0] >= 0) close(stopPipe[0]);
    if (stopPipe[1] >= 0) close(stopPipe[1]);
}

void TelnetServer::Listen() {
    if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("pipe: ") + strerror(errno));
    if (options.listener >= 0) {
        listeners = {options.listener};
    } else {
        listeners = ListenOn(options.address);
    }
    NameOf(listeners[0], address, port);
}

void TelnetServer::Stop() {
    char byte = 0;
    if (stopPipe[1] >= 0) [[maybe_unused]]
        ssize_t n = write(stopPipe[1], &byte, 1);
}

void TelnetServer::Spawn(int socket) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return;
    std::vector<std::string> arguments = {options.program,
                                          "--telnet-caller",
                                          std::to_string(kCallerSocketFd),
                                          "--idle-timeout",
                                          std::to_string(options.idleTimeout.count()),
                                          "--reply-timeout",
                                          std::to_string(options.replyTimeout.count())};
    // One argument, so that a path that starts with a dash is still a path.
    if (!options.advertPath.empty()) arguments.push_back("--advert=" + options.advertPath);
    if (options.forcedMode) {
        arguments.push_back("--mode");
        arguments.push_back(NameOf(*options.forcedMode));
    }
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, socket, kCallerSocketFd);
    posix_spawn_file_actions_adddup2(&files, report[1], kCallerReportFd);
    // The caller has no terminal here: standard input is nothing.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with no signal blocked, whatever this thread has.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, options.program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    close(report[1]);
    if (failed != 0) {
        std::cerr << "zinthos-term: cannot start a caller's show: " << strerror(failed) << std::endl;
        close(report[0]);
        return;
    }
    callers.push_back({pid, report[0]});
    callerCount = int(callers.size());
}

void TelnetServer::Accept(int listener) {
    int socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;  // gone before being taken, or out of descriptors: the next try
    if (int(callers.size()) >= options.maxCallers) {
        send(socket, kBusyMessage, sizeof kBusyMessage - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        close(socket);
        return;
    }
    int one = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int buffer = kSendBuffer;
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    Spawn(socket);
    close(socket);
}

void TelnetServer::Reap(bool wait) {
    for (auto it = callers.begin(); it != callers.end();) {
        int status = 0;
        pid_t done = waitpid(it->pid, &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        std::string line;
        char buffer[512];
        ssize_t n;
        while ((n = read(it->report, buffer, sizeof buffer)) > 0 && line.size() < 4096)
            line.append(buffer, size_t(n));
        close(it->report);
        SessionReport report;
        if (auto parsed = ParseReport(line)) report = *parsed;
        else report.ending = "died";
        if (onSessionEnd) onSessionEnd(report);
        it = callers.erase(it);
        callerCount = int(callers.size());
    }
}

void TelnetServer::EndAll() {
    for (const Caller& caller : callers) kill(caller.pid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + kEndGrace;
    while (!callers.empty() && std::chrono::steady_clock::now() < deadline) {
        Reap(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const Caller& caller : callers) kill(caller.pid, SIGKILL);
    Reap(true);
}

void TelnetServer::Serve() {
    while (true) {
        std::vector<pollfd> fds = {{stopPipe[0], POLLIN, 0}};
        for (int listener : listeners) fds.push_back({listener, POLLIN, 0});
        poll(fds.data(), fds.size(), kReapIntervalMs);
        if (fds[0].revents & POLLIN) break;
        Reap(false);
        for (size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents & POLLIN) Accept(fds[i].fd);
        }
    }
    EndAll();
}

}  // namespace term
