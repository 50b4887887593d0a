#include "telnet_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "telnet_transport.h"

namespace term {

const char kBusyMessage[] = "The board is busy: every line is taken. Please call again later.\r\n";

namespace {

constexpr int kListenBacklog = 64;
// What a telnet caller is assumed to be until NAWS says: a BBS screen.
constexpr TerminalSize kCallerSize{80, 24, 0, 0};
// The socket's own send buffer: enough for a few frames, so that the
// newest frame waits in the slot rather than in the kernel.
constexpr int kSendBuffer = 64 * 1024;

}  // namespace

struct TelnetServer::Caller {
    int socket;
    TelnetTransport transport;
    Session session;
    std::thread thread;
    std::atomic<bool> done{false};
    Caller(int socket, SessionOptions options)
        : socket(socket), session(Line{socket, socket, true}, transport, std::move(options)) {}
};

TelnetServer::TelnetServer(ServerOptions options) : options(std::move(options)) {}

TelnetServer::~TelnetServer() {
    Stop();
    Reap(true);
    if (listener >= 0) close(listener);
    if (stopPipe[0] >= 0) close(stopPipe[0]);
    if (stopPipe[1] >= 0) close(stopPipe[1]);
}

void TelnetServer::Listen() {
    if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error(std::string("pipe: ") + strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(options.port));
    if (inet_pton(AF_INET, options.address.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error(options.address + ": not an IPv4 address");
    }
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw std::runtime_error(std::string("socket: ") + strerror(errno));
    int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    std::string where = options.address + ":" + std::to_string(options.port);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error(where + ": " + strerror(errno));
    }
    if (listen(listener, kListenBacklog) != 0) throw std::runtime_error(where + ": " + strerror(errno));
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
}

void TelnetServer::Stop() {
    if (stopPipe[1] >= 0) {
        char byte = 0;
        [[maybe_unused]] ssize_t n = write(stopPipe[1], &byte, 1);
    }
}

void TelnetServer::Reap(bool all) {
    std::vector<Caller*> finished;
    {
        std::lock_guard lock(mutex);
        for (auto it = active.begin(); it != active.end();) {
            if (all) (*it)->session.Stop();
            if (all || (*it)->done) {
                finished.push_back(*it);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Caller* caller : finished) {
        caller->thread.join();
        close(caller->socket);
        delete caller;
    }
}

void TelnetServer::Accept() {
    int socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;  // the caller went before being taken, or no descriptors: the next try
    if (callers.load() >= options.maxCallers) {
        send(socket, kBusyMessage, sizeof kBusyMessage - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        close(socket);
        return;
    }
    int one = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int buffer = kSendBuffer;
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    SessionOptions session;
    session.forcedMode = options.forcedMode;
    session.hints.overTelnet = true;
    session.size = kCallerSize;
    session.replyTimeout = options.replyTimeout;
    session.idleTimeout = options.idleTimeout;
    auto* caller = new Caller(socket, session);
    ++callers;
    caller->thread = std::thread([this, caller] {
        SessionReport report = caller->session.Run();
        shutdown(caller->socket, SHUT_RDWR);
        --callers;
        if (onSessionEnd) onSessionEnd(report);
        caller->done = true;
        char reap = 1;  // wakes Serve to join this thread
        [[maybe_unused]] ssize_t n = write(stopPipe[1], &reap, 1);
    });
    std::lock_guard lock(mutex);
    active.push_back(caller);
}

void TelnetServer::Serve() {
    while (true) {
        pollfd fds[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        poll(fds, 2, 1000);
        if (fds[1].revents & POLLIN) {
            char drain[64];
            ssize_t n = read(stopPipe[0], drain, sizeof drain);
            // A finished session writes 1; Stop from outside writes a 0.
            bool stop = false;
            for (ssize_t i = 0; i < n; ++i) stop = stop || drain[i] == 0;
            if (stop) break;
        }
        Reap(false);
        if (fds[0].revents & POLLIN) Accept();
    }
    Reap(true);
}

}  // namespace term
