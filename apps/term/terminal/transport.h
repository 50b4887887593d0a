// The bytes between the program and one terminal: as they are on a
// terminal's own line, or inside the telnet protocol for a caller.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "pictures/picture_fit.h"

namespace term {

class Transport {
public:
    virtual ~Transport() = default;
    // What goes on the line before anything else.
    virtual void Start(std::string&) {}
    // Bytes from the line: the terminal's own bytes are appended to
    // `terminal`, replies the protocol owes the peer to `line`.
    virtual void Receive(const char* data, size_t size, std::string& terminal, std::string& line) = 0;
    // The terminal's bytes as they go on the line, appended to `line`.
    virtual void Send(const std::string& terminal, std::string& line) = 0;
    // A window size the peer reported since the last call.
    virtual std::optional<TerminalSize> TakeResize() { return std::nullopt; }
    // The terminal type the peer reported ("" when none).
    virtual std::string TerminalType() { return {}; }
    // True once the peer has said what it will about its size and type
    // (answered or refused), or there is nothing to ask.
    virtual bool Settled() { return true; }
    // The peer asked to end the session (telnet's Interrupt or Abort).
    virtual bool Interrupted() { return false; }
};

// A terminal's own line: the bytes pass as they are.
class PlainTransport : public Transport {
public:
    void Receive(const char* data, size_t size, std::string& terminal, std::string&) override {
        terminal.append(data, size);
    }
    void Send(const std::string& terminal, std::string& line) override { line.append(terminal); }
};

}  // namespace term
