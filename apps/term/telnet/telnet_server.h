// The show served to callers over telnet, by one process for all of them:
// one event loop (epoll) over the listening sockets and every caller's
// line. The show is recorded once on the emulated PC (recorded_show.h)
// and its pictures encoded once for each picture mode and size
// (shared_pictures.h); a caller costs its place in the show and what is
// still to be sent to it. At most `maxCallers` at once and
// `maxPerAddress` from one address; one more is told the board is busy
// and let go, and the log says why.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/emu/advert_data.h"
#include "service/caller_line.h"
#include "service/caller_report.h"
#include "telnet/listen_address.h"

namespace term {

struct ServerOptions {
    ListenAddress address;  // port 0: any free port (the tests)
    int maxCallers = 16;
    int maxPerAddress = 2;
    LinePolicy line;
    emu::AdvertData advert = emu::DefaultAdvertData();
    // A socket that listens already (socket activation): taken over in
    // place of the address, and closed with the server.
    int listener = -1;
    // How often the log says how many lines are in use.
    std::chrono::milliseconds logInterval{60'000};
};

extern const char kBusyMessage[];

class TelnetServer {
public:
    explicit TelnetServer(ServerOptions options);
    ~TelnetServer();
    TelnetServer(const TelnetServer&) = delete;
    TelnetServer& operator=(const TelnetServer&) = delete;

    // Records the show, binds and listens; throws std::runtime_error with
    // the cause.
    void Listen();
    int Port() const { return port; }
    // Where it listens, as the log says it: 127.0.0.1:2323 [::1]:2323.
    const std::string& Addresses() const { return addresses; }
    // Serves until Stop; every caller's screen is given back (as far as
    // its line takes it) before it returns.
    void Serve();
    // From any thread (or a signal's thread).
    void Stop();
    int Callers() const { return callerCount; }
    // On Serve's thread: each finished caller's report, and each line for
    // the log (a caller's end, a refusal, the lines in use each minute).
    std::function<void(const CallerReport&)> onCallerEnd;
    std::function<void(const std::string&)> log;

private:
    void Accept(int listener, SteadyTime now);
    void Refuse(int socket, const std::string& address, const char* why);
    void Watch(CallerLine& caller);
    void Finish(CallerLine& caller);
    void RunWakes(SteadyTime now);
    void Minute(SteadyTime now);
    void Log(const std::string& line);

    ServerOptions options;
    std::unique_ptr<RecordedShow> show;
    std::unique_ptr<PictureCache> pictures;
    std::vector<int> listeners;
    std::string addresses;
    int port = 0;
    int epoll = -1;
    int stopEvent = -1;
    std::map<int, std::unique_ptr<CallerLine>> callers;  // by socket
    std::map<std::string, int> perAddress;
    struct Wake {
        SteadyTime at;
        int socket;
        uint64_t serial;
        bool operator>(const Wake& other) const { return at > other.at; }
    };
    std::vector<Wake> wakes;  // a heap, earliest first
    std::map<int, uint64_t> wakeSerial;
    uint64_t serials = 0;
    std::atomic<int> callerCount{0};
    uint64_t refusedBusy = 0, refusedPerAddress = 0;
    SteadyTime nextMinute;
    bool listenersPaused = false;
    SteadyTime listenersResume;
};

}  // namespace term
