// zinthos-term's command line.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/emu/advert_data.h"
#include "telnet/listen_address.h"
#include "terminal/picture_mode.h"

namespace term {

struct TermOptions {
    std::optional<PictureMode> mode;             // --mode, else chosen from the terminal's replies
    std::optional<ListenAddress> telnetAddress;  // --telnet: serve callers
    bool systemdSocket = false;                  // --systemd-socket: serve callers on systemd's socket
    int maxCallers = 16;
    int maxPerAddress = 2;
    std::chrono::seconds idleTimeout{300};
    std::chrono::seconds stallTimeout{30};
    std::chrono::seconds promptTimeout{60};
    std::string door32Path;  // --door32 FILE
    std::chrono::milliseconds replyTimeout{400};
    std::string advertPath;  // --advert FILE
    // The advert every show plays: the file's, once main has read it.
    emu::AdvertData advert = emu::DefaultAdvertData();
};

struct CommandLine {
    std::optional<TermOptions> options;
    int exitStatus = 0;  // when there are no options: 0 after --help, 2 after a usage error
};

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

// One server holds thousands of lines (bench/telnet_load); each costs a
// descriptor, so the descriptor limit is raised to match at the start.
constexpr int kMostCallers = 10000;
constexpr int kLongestIdleSeconds = 24 * 3600;

}  // namespace term
