#include "term_program.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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
#include "terminal/terminfo_entry.h"

namespace term {

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
// The shell's convention for a program a signal ended: 130 for SIGINT,
// 143 for SIGTERM, 129 for SIGHUP.
constexpr int kSignalExitBase = 128;
constexpr rlim_t kServersOwnFiles = 64;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The first ending signal taken, 0 for none.
std::atomic<int> endingSignal{0};

void NoteSignal(int number) {
    int none = 0;
    endingSignal.compare_exchange_strong(none, number);
}

// The program's exit status once its work is over: the signal that ended
// it, if one did.
int Finished() {
    int number = endingSignal.load();
    return number ? kSignalExitBase + number : 0;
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
    // A service stopped is a service that did its job: systemd counts
    // only 0 as a clean stop.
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
    WatchSignals(
        [&](int number) {
            NoteSignal(number);
            show.Stop();
        },
        [&] {
            if (auto size = SizeOf(line.out)) show.Resize(*size);
        });
    SessionReport report = show.Run();
    if (report.ending == "no colour") {
        std::cerr << "zinthos-term: this terminal (TERM=" << Environment("TERM")
                  << ") shows no colour, as its terminfo entry says, and answered none of the queries;"
                     " --mode MODE plays the show on it all the same"
                  << std::endl;
        return kUsageError;
    }
    // However else the session ended (the show's end, the line gone), the
    // program did its job.
    return Finished();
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
    bool terminalOut = isatty(STDOUT_FILENO);
    if (!terminalOut && !options.mode) {
        std::cerr << "zinthos-term: standard output is not a terminal, so there is nobody to ask what it shows;"
                     " --mode MODE writes the show's stream there all the same"
                  << std::endl;
        return kUsageError;
    }
    bool terminalIn = isatty(STDIN_FILENO);
    SessionOptions session;
    session.forcedMode = options.mode;
    session.replyTimeout = options.replyTimeout;
    session.advert = options.advert;
    session.hints.term = Environment("TERM");
    session.hints.colorTerm = Environment("COLORTERM");
    session.hints.termProgram = Environment("TERM_PROGRAM");
    session.hints.terminfo = LookUpTerminfo(session.hints.term);
    // The replies come on the terminal's keyboard line: asked only when
    // that is the input, or they would be left for whoever reads it next.
    // An entry without cursor addressing (dumb) takes no queries either.
    bool canAddress = !session.hints.terminfo || session.hints.terminfo->cursorAddressing;
    session.probe = terminalIn && terminalOut && canAddress;
    session.size = SizeOf(STDOUT_FILENO).value_or(SizeOf(STDIN_FILENO).value_or(TerminalSize{}));
    PlainTransport plain;
    Line line{STDIN_FILENO, STDOUT_FILENO, false};
    line.inputMayEnd = !terminalIn;
    return PlayOn(line, plain, session, true);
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
