#include "term_program.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "door/door32.h"
#include "signal_watch.h"
#include "telnet/systemd_socket.h"
#include "telnet/telnet_server.h"
#include "telnet/telnet_transport.h"
#include "terminal/caller_picture.h"
#include "terminal/raw_terminal.h"
#include "terminal/session.h"

namespace term {

namespace {

constexpr int kFailed = 1;
constexpr rlim_t kServersOwnFiles = 64;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int Serve(const TermOptions& options) {
    ServerOptions server;
    if (options.systemdSocket) {
        server.listener = TakeSystemdListener();
    } else {
        server.address = *options.telnetAddress;
    }
    server.maxCallers = options.maxCallers;
    server.maxPerAddress = options.maxPerAddress;
    server.line.idleTimeout = options.idleTimeout;
    server.line.stallTimeout = options.stallTimeout;
    server.line.promptTimeout = options.promptTimeout;
    server.line.forcedMode = options.mode;
    // Callers are a network away: their replies take longer than a
    // terminal's own.
    server.line.replyTimeout = std::max(options.replyTimeout, server.line.replyTimeout);
    server.advert = options.advert;
    // A descriptor a caller, and a few for the server itself.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < rlim_t(options.maxCallers) + kServersOwnFiles) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, rlim_t(options.maxCallers) + kServersOwnFiles);
        setrlimit(RLIMIT_NOFILE, &files);
    }
    TelnetServer telnet(server);
    telnet.Listen();
    std::cerr << "zinthos-term: serving the show on " << telnet.Addresses() << std::endl;
    WatchSignals([&](int) { telnet.Stop(); }, nullptr);
    telnet.log = [](const std::string& line) { std::cerr << "zinthos-term: " << line << std::endl; };
    telnet.Serve();
    return 0;
}

// A caller of a board (over telnet, or through it as a door): the
// options' settings on a board's screen.
SessionOptions BoardCallerSession(const TermOptions& options) {
    SessionOptions session;
    session.forcedMode = options.mode;
    session.replyTimeout = options.replyTimeout;
    session.idleTimeout = options.idleTimeout;
    session.size = kBoardScreen;
    session.hints.overTelnet = true;
    session.advert = options.advert;
    return session;
}

int PlayOn(Line line, Transport& transport, SessionOptions session, bool localTerminal) {
    std::optional<RawTerminal> raw;
    if (localTerminal) raw.emplace(line.in);
    Session show(line, transport, std::move(session));
    WatchSignals([&](int) { show.Stop(); },
                 [&] {
                     if (auto size = SizeOf(line.out)) show.Resize(*size);
                 });
    // However the session ended (the show's end, a stop, the line gone),
    // the program did its job.
    show.Run();
    return 0;
}

int PlayDoor(const TermOptions& options) {
    DoorLine door = ReadDoor32(options.door32Path);
    SessionOptions session = BoardCallerSession(options);
    if (door.ansi) session.hints.term = "ansi";
    if (door.local) {
        PlainTransport plain;
        session.size = SizeOf(1).value_or(kBoardScreen);
        return PlayOn(Line{0, 1, false}, plain, session, true);
    }
    // The board has negotiated the line: only IAC is ours to handle.
    TelnetTransport telnet(false);
    return PlayOn(Line{door.socket, door.socket, true}, telnet, session, false);
}

int PlayHere(const TermOptions& options) {
    SessionOptions session;
    session.forcedMode = options.mode;
    session.replyTimeout = options.replyTimeout;
    session.advert = options.advert;
    session.hints.term = Environment("TERM");
    session.hints.colorTerm = Environment("COLORTERM");
    session.hints.termProgram = Environment("TERM_PROGRAM");
    session.size = SizeOf(STDOUT_FILENO).value_or(SizeOf(STDIN_FILENO).value_or(TerminalSize{}));
    PlainTransport plain;
    return PlayOn(Line{STDIN_FILENO, STDOUT_FILENO, false}, plain, session, true);
}

}  // namespace

int RunTermProgram(const TermOptions& options) {
    try {
        if (options.telnetAddress || options.systemdSocket) return Serve(options);
        if (!options.door32Path.empty()) return PlayDoor(options);
        return PlayHere(options);
    } catch (const std::exception& e) {
        std::cerr << "zinthos-term: " << e.what() << std::endl;
        return kFailed;
    }
}

}  // namespace term
