/*
 * Turns a drop file's text into a DoorLine and, for a telnet caller, checks that the handle it
 * names is a stream socket open in this process. ReadDoor32 loads the file and passes its text to
 * ParseDoor32, which looks at the text alone; the descriptor checks follow and are skipped for a
 * local caller. Refusals are thrown with the file's name in front.
 */
#include "door/door32.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace term {

namespace {

// Line 1, the kind of line.
constexpr int kLocal = 0;
constexpr int kSerial = 1;
constexpr int kTelnet = 2;
// Line 10, the caller's emulation: 0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 Max Graphics.
constexpr int kAnsiEmulation = 1;
constexpr size_t kEmulationLine = 9;  // from 0
// A drop file is a few hundred bytes.
constexpr std::streamsize kLargestDropFile = 64 * 1024;

// Takes digits only, so a sign is refused and no handle is negative. The '\r' is trimmed because
// getline leaves it on CRLF files. On false, `value` may hold a partial result: "12a" leaves 12.
bool ParseNumber(std::string text, long& value) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    text = text.substr(start);
    // INT_MAX, 2147483647, has ten digits; leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= INT_MAX;
}

}  // namespace

DoorLine ParseDoor32(const std::string& text, const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    auto fail = [&](const std::string& why) { throw std::runtime_error(name + ": " + why); };
    if (lines.size() < 2) fail("not a DOOR32.SYS file: fewer than two lines");
    long kind = 0, handle = 0;
    if (!ParseNumber(lines[0], kind)) fail("line 1 (the line type) is not a number");
    DoorLine door;
    // Read before the local return, so both kinds of caller get it. With fewer than ten lines, or
    // no number there, `ansi` stays false; 2 to 4 count as ANSI too.
    if (lines.size() > kEmulationLine) {
        long emulation = 0;
        door.ansi = ParseNumber(lines[kEmulationLine], emulation) && emulation >= kAnsiEmulation;
    }
    if (kind == kLocal) {
        door.local = true;
        return door;
    }
    if (kind == kSerial) fail("the caller is on a serial line; only telnet (2) and local (0) are served");
    if (kind != kTelnet) fail("line 1 (the line type) is " + std::to_string(kind) + ", not 0, 1 or 2");
    if (!ParseNumber(lines[1], handle)) fail("line 2 (the socket handle) is not a number");
    door.socket = int(handle);
    return door;
}

DoorLine ReadDoor32(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path + ": cannot be read");
    std::string text(size_t(kLargestDropFile), '\0');
    file.read(text.data(), kLargestDropFile);
    // A file shorter than the buffer ends the read early, which is no error here: gcount() is what
    // arrived. Text past 64 KiB is ignored.
    text.resize(size_t(file.gcount()));
    DoorLine door = ParseDoor32(text, path);
    if (door.local) return door;
    // The handle must be a socket this process has: a number naming any
    // other file would have the show written into it.
    struct stat status;
    if (fcntl(door.socket, F_GETFD) < 0 || fstat(door.socket, &status) != 0) {
        throw std::runtime_error(path + ": socket handle " + std::to_string(door.socket) +
                                 " is not open in this process");
    }
    if (!S_ISSOCK(status.st_mode)) {
        throw std::runtime_error(path + ": handle " + std::to_string(door.socket) + " is not a socket");
    }
    int type = 0;
    socklen_t length = sizeof type;
    // S_ISSOCK also accepts datagram sockets; SO_TYPE tells them apart.
    if (getsockopt(door.socket, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) {
        throw std::runtime_error(path + ": handle " + std::to_string(door.socket) +
                                 " is not a connected stream socket");
    }
    return door;
}

}  // namespace term
