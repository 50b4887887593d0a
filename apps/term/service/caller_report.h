// How one caller's time on the line went, and the server's log line for
// it: who, on what terminal, in which picture mode and size, what was
// sent and dropped, and how it ended.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/picture_fit.h"
#include "terminal/picture_mode.h"

namespace term {

struct CallerReport {
    std::string address;
    std::string terminalType;  // as the caller's client reported it, "" when it did not
    ModeChoice choice;
    TerminalSize size;
    std::string picture;  // the room the picture had (Describe in picture_room.h)
    std::string ending;   // "show ended", "hung up", "idle", "stalled", "prompt timeout", "interrupted", "stopped"
    uint64_t bytesSent = 0;
    uint64_t framesSent = 0;
    uint64_t framesDropped = 0;
    double seconds = 0;
};

std::string LogLineOf(const CallerReport& report);

}  // namespace term
