// A scripted telnet caller for the server's tests: it connects to
// 127.0.0.1, answers the server's options as a BBS client would (its
// window size, its terminal type), optionally answers the terminal
// queries, and collects what the show sends.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace termtest {

struct CallerScript {
    int columns = 80;
    int rows = 25;
    std::string terminalType = "ANSI";
    bool reportsSize = true;
    bool reportsType = true;
    // Sent back when the primary device attributes query comes ("" for
    // a client that answers no queries).
    std::string replies;
    int receiveBuffer = 0;           // SO_RCVBUF, 0 for the default
    int bytesPerSecond = 0;          // how fast it reads, 0 as fast as it can
    std::string host = "127.0.0.1";  // the server's address
    std::string from = "";           // the caller's own address, "" any
};

class TelnetCaller {
public:
    TelnetCaller(int port, CallerScript script);
    ~TelnetCaller();
    TelnetCaller(const TelnetCaller&) = delete;
    TelnetCaller& operator=(const TelnetCaller&) = delete;

    bool Connected() const { return fd >= 0; }
    std::chrono::steady_clock::time_point ConnectedAt() const { return connectedAt; }
    // When the show's bytes first held `text` at or after `from`; nullopt
    // when they do not hold it.
    std::optional<std::chrono::steady_clock::time_point> WhenReceived(const std::string& text, size_t from = 0) const;
    // Reads for `time` (or until the server closes): false once closed.
    bool Watch(std::chrono::milliseconds time);
    // Reads until the server closes, up to `limit`; true when it did.
    bool WaitForClose(std::chrono::milliseconds limit);
    void Type(const std::string& keys);
    void SendRaw(const std::string& bytes);
    void HangUp();
    // The server has closed its side, whether or not all it sent was read.
    bool ServerClosed() const;

    // The show's bytes (the telnet protocol taken out), and the raw ones.
    const std::string& Data() const { return data; }
    size_t RawBytes() const { return rawBytes; }

private:
    void Take(const char* bytes, size_t size);
    void Command(unsigned char verb, unsigned char option);

    int fd = -1;
    CallerScript script;
    std::string data;
    size_t rawBytes = 0;
    std::chrono::steady_clock::time_point connectedAt;
    // After each read: the show's bytes so far, and when.
    std::vector<std::pair<size_t, std::chrono::steady_clock::time_point>> arrivals;
    // The telnet parser's state.
    int state = 0;
    unsigned char verb = 0;
    std::string sub;
    size_t queriesSeenTo = 0;  // the show's bytes searched for queries
};

}  // namespace termtest
