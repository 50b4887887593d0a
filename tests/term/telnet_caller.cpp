#include "telnet_caller.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace termtest {

namespace {

constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr unsigned char BINARY = 0, ECHO = 1, SGA = 3, TTYPE = 24, NAWS = 31;
constexpr unsigned char TTYPE_IS = 0, TTYPE_SEND = 1;
enum { kData, kIac, kVerb, kSub, kSubIac };

using SteadyClock = std::chrono::steady_clock;

}  // namespace

TelnetCaller::TelnetCaller(int port, CallerScript script) : script(std::move(script)) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* server = nullptr;
    if (getaddrinfo(this->script.host.c_str(), std::to_string(port).c_str(), &hints, &server) != 0) return;
    fd = socket(server->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (this->script.receiveBuffer > 0) {
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &this->script.receiveBuffer, sizeof this->script.receiveBuffer);
    }
    addrinfo* own = nullptr;
    if (!this->script.from.empty() && getaddrinfo(this->script.from.c_str(), "0", &hints, &own) == 0) {
        [[maybe_unused]] int bound = bind(fd, own->ai_addr, own->ai_addrlen);
        freeaddrinfo(own);
    }
    if (connect(fd, server->ai_addr, server->ai_addrlen) != 0) {
        close(fd);
        fd = -1;
    }
    freeaddrinfo(server);
    connectedAt = SteadyClock::now();
}

TelnetCaller::~TelnetCaller() { HangUp(); }

void TelnetCaller::HangUp() {
    if (fd >= 0) close(fd);
    fd = -1;
}

void TelnetCaller::SendRaw(const std::string& bytes) {
    if (fd >= 0) [[maybe_unused]]
        ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void TelnetCaller::Type(const std::string& keys) { SendRaw(keys); }

void TelnetCaller::Command(unsigned char v, unsigned char option) {
    std::string reply;
    auto say = [&](unsigned char a, unsigned char o) { reply += {char(IAC), char(a), char(o)}; };
    if (v == DO) {
        bool yes = option == BINARY || option == SGA || (option == NAWS && script.reportsSize) ||
                   (option == TTYPE && script.reportsType);
        say(yes ? WILL : WONT, option);
        if (option == NAWS && yes) {
            reply += {char(IAC),
                      char(SB),
                      char(NAWS),
                      char(script.columns >> 8),
                      char(script.columns & 255),
                      char(script.rows >> 8),
                      char(script.rows & 255),
                      char(IAC),
                      char(SE)};
        }
    } else if (v == WILL) {
        say(option == ECHO || option == SGA || option == BINARY ? DO : DONT, option);
    }
    SendRaw(reply);
}

void TelnetCaller::Take(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (state) {
        case kData:
            if (c == IAC) state = kIac;
            else data.push_back(char(c));
            break;
        case kIac:
            if (c == IAC) {
                data.push_back(char(c));
                state = kData;
            } else if (c == SB) {
                sub.clear();
                state = kSub;
            } else if (c >= WILL) {
                verb = c;
                state = kVerb;
            } else state = kData;
            break;
        case kVerb:
            Command(verb, c);
            state = kData;
            break;
        case kSub:
            if (c == IAC) state = kSubIac;
            else sub.push_back(char(c));
            break;
        case kSubIac:
            if (c == SE) {
                if (sub.size() >= 2 && uint8_t(sub[0]) == TTYPE && uint8_t(sub[1]) == TTYPE_SEND) {
                    std::string is = {char(IAC), char(SB), char(TTYPE), char(TTYPE_IS)};
                    is += script.terminalType;
                    is += {char(IAC), char(SE)};
                    SendRaw(is);
                }
                state = kData;
            } else {
                sub.push_back(char(c));
                state = kSub;
            }
            break;
        }
    }
    // Each round of queries ends in DA1, and each is answered.
    for (size_t at = data.find("\x1b[c", queriesSeenTo); !script.replies.empty() && at != std::string::npos;
         at = data.find("\x1b[c", queriesSeenTo)) {
        queriesSeenTo = at + 3;
        SendRaw(script.replies);
    }
}

bool TelnetCaller::Watch(std::chrono::milliseconds time) {
    auto deadline = SteadyClock::now() + time;
    char buffer[65536];
    while (fd >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0) return true;
        size_t most = sizeof buffer;
        if (script.bytesPerSecond > 0) {
            // A slow link: no more than its rate since the call began.
            double seconds = std::chrono::duration<double>(SteadyClock::now() - connectedAt).count();
            double allowed = seconds * script.bytesPerSecond - double(rawBytes);
            if (allowed < 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            most = std::min(most, size_t(allowed));
        }
        pollfd in{fd, POLLIN, 0};
        if (poll(&in, 1, int(std::min<long long>(left, 50))) <= 0) continue;
        ssize_t n = recv(fd, buffer, most, 0);
        if (n <= 0) return false;
        rawBytes += size_t(n);
        Take(buffer, size_t(n));
        arrivals.emplace_back(data.size(), SteadyClock::now());
    }
    return false;
}

std::optional<SteadyClock::time_point> TelnetCaller::WhenReceived(const std::string& text, size_t from) const {
    size_t at = data.find(text, from);
    if (at == std::string::npos) return std::nullopt;
    for (const auto& [size, when] : arrivals) {
        if (size >= at + text.size()) return when;
    }
    return std::nullopt;
}

bool TelnetCaller::ServerClosed() const {
    pollfd hangUp{fd, POLLRDHUP, 0};
    return fd < 0 || (poll(&hangUp, 1, 0) > 0 && (hangUp.revents & (POLLRDHUP | POLLHUP | POLLERR)));
}

bool TelnetCaller::WaitForClose(std::chrono::milliseconds limit) { return !Watch(limit); }

}  // namespace termtest
