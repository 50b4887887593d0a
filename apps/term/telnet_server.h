// The show served to callers over telnet: each caller gets a session of
// their own (an emulated PC, the mode their terminal earns). At most
// `maxCallers` at once; one more is told the board is busy and let go.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "session.h"

namespace term {

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: any free port (the tests)
    int maxCallers = 16;
    std::chrono::seconds idleTimeout{300};
    std::optional<PictureMode> forcedMode;
    std::chrono::milliseconds replyTimeout{1500};
};

extern const char kBusyMessage[];

class TelnetServer {
public:
    explicit TelnetServer(ServerOptions options);
    ~TelnetServer();
    TelnetServer(const TelnetServer&) = delete;
    TelnetServer& operator=(const TelnetServer&) = delete;

    // Binds and listens; throws std::runtime_error with the cause.
    void Listen();
    int Port() const { return port; }
    // Serves until Stop; every session is ended and joined before it returns.
    void Serve();
    // From any thread (or a signal's thread).
    void Stop();
    int Callers() const { return callers.load(); }
    // Called with each finished session's report (on its thread).
    std::function<void(const SessionReport&)> onSessionEnd;

private:
    struct Caller;
    void Accept();
    void Reap(bool all);

    ServerOptions options;
    int listener = -1;
    int port = 0;
    int stopPipe[2] = {-1, -1};
    std::atomic<int> callers{0};
    std::mutex mutex;
    std::vector<Caller*> active;
};

}  // namespace term
