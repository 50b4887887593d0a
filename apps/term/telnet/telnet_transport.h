// A caller's line: the telnet protocol through libtelnet. The server
// offers to echo (it echoes nothing, so the caller's keys are not shown)
// and to suppress go-ahead, both ways binary, and asks for the window
// size (NAWS) and the terminal type (TTYPE).
#pragma once

#include <mutex>

#include <libtelnet.h>

#include "terminal/transport.h"

namespace term {

class TelnetTransport : public Transport {
public:
    // Without `negotiate`, the options stay as the peer has them (a door
    // on a board's line, negotiated by the board): only IAC is handled.
    explicit TelnetTransport(bool negotiate = true);
    ~TelnetTransport() override;
    TelnetTransport(const TelnetTransport&) = delete;
    TelnetTransport& operator=(const TelnetTransport&) = delete;

    void Start(std::string& line) override;
    void Receive(const char* data, size_t size, std::string& terminal, std::string& line) override;
    void Send(const std::string& terminal, std::string& line) override;
    std::optional<TerminalSize> TakeResize() override;
    std::string TerminalType() override;
    bool Settled() override;
    bool Interrupted() override;
    // Telnet's Break came since the last call: what Ctrl-Break is on the
    // PC's own keyboard.
    bool TakeBreak();

private:
    static void OnEvent(telnet_t*, telnet_event_t* event, void* self);
    void Event(const telnet_event_t& event);

    // libtelnet keeps one state for both directions, and the reader and
    // the writer are two threads.
    std::mutex mutex;
    telnet_t* telnet = nullptr;
    std::string* terminalOut = nullptr;  // where the current call's bytes go
    std::string* lineOut = nullptr;
    std::optional<TerminalSize> resize;
    std::string terminalType;
    bool sizeSettled = false;
    bool typeSettled = false;
    bool interrupted = false;
    bool breakSent = false;
    bool negotiate;
};

}  // namespace term
