// The DOOR32.SYS drop file a board writes for a door: which line the
// caller is on. Only a telnet caller's socket, already open in this
// process, is taken; everything else is refused with the reason.
#pragma once

#include <string>

namespace term {

struct DoorLine {
    bool local = false;  // the sysop at the board's own console: standard input and output
    int socket = -1;
    bool ansi = false;  // the caller's emulation is ANSI (or better)
};

// Reads and checks the drop file. Throws std::runtime_error naming the
// file and what is wrong with it.
DoorLine ReadDoor32(const std::string& path);

// The same for the file's text (for the tests and the fuzzer); `name`
// is used in messages.
DoorLine ParseDoor32(const std::string& text, const std::string& name);

}  // namespace term
