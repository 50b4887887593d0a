// The show served to callers over telnet. Each caller gets a process of
// their own (this program again, handed the socket): the emulated PC is
// one per process, and whatever a caller sends can at worst end their own
// process, never the server or another caller. At most `maxCallers` at
// once; one more is told the board is busy and let go.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "telnet/listen_address.h"
#include "terminal/session.h"

namespace term {

struct ServerOptions {
    ListenAddress address;  // port 0: any free port (the tests)
    int maxCallers = 16;
    std::chrono::seconds idleTimeout{300};
    std::optional<PictureMode> forcedMode;
    std::chrono::milliseconds replyTimeout{1500};
    std::string advertPath;  // handed to each caller's process as --advert

    std::string program = "/proc/self/exe";  // what serves one caller
    // A socket that listens already (socket activation): taken over in
    // place of address and port, and closed with the server.
    int listener = -1;
};

extern const char kBusyMessage[];

// The descriptors a caller's process gets: the caller's socket, and the
// pipe its report goes back on.
constexpr int kCallerSocketFd = 3;
constexpr int kCallerReportFd = 4;

class TelnetServer {
public:
    explicit TelnetServer(ServerOptions options);
    ~TelnetServer();
    TelnetServer(const TelnetServer&) = delete;
    TelnetServer& operator=(const TelnetServer&) = delete;

    // Binds and listens; throws std::runtime_error with the cause.
    void Listen();
    int Port() const { return port; }
    const std::string& Address() const { return address; }
    // Serves until Stop; every caller's process is ended and reaped
    // before it returns.
    void Serve();
    // From any thread (or a signal's thread).
    void Stop();
    int Callers() const { return callerCount; }
    // Called on Serve's thread with each finished caller's report.
    std::function<void(const SessionReport&)> onSessionEnd;

private:
    struct Caller {
        pid_t pid;
        int report;  // read end of the report pipe
    };
    void Accept(int listener);
    void Spawn(int socket);
    void Reap(bool wait);
    void EndAll();

    ServerOptions options;
    std::vector<int> listeners;
    std::string address;
    int port = 0;
    int stopPipe[2] = {-1, -1};
    std::vector<Caller> callers;
    std::atomic<int> callerCount{0};
};

}  // namespace term
