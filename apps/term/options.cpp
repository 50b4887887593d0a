#include "options.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <stdexcept>

namespace term {

namespace {

constexpr int kUsageError = 2;
constexpr int kLongestReplyWaitMs = 10'000;

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    CLI::App app{
        "Plays the ZINTHOS show in real time in this terminal, or serves it to callers over telnet.\n"
        "The picture mode is chosen from what the terminal answers; --mode forces one."};
    // Every default in the help text, as the program takes it.
    app.option_defaults()->always_capture_default();
    TermOptions options;
    std::string mode, telnet;
    long idle = options.idleTimeout.count();
    long stall = options.stallTimeout.count(), prompt = options.promptTimeout.count();
    long replyMs = options.replyTimeout.count();
    app.add_option("--mode", mode,
                   std::string("picture mode: ") + kModeNames + " (unless given, what the terminal answers earns)");
    app.add_option("--telnet", telnet, "serve callers on [ADDRESS:]PORT (address 127.0.0.1 unless given)");
    app.add_flag("--systemd-socket", options.systemdSocket,
                 "serve callers on the listening socket systemd passes (zinthos-telnet.socket)");
    app.add_option("--max-callers", options.maxCallers, "callers served at once (telnet)")
        ->check(CLI::Range(1, kMostCallers));
    app.add_option("--max-per-address", options.maxPerAddress, "callers served at once from one address (telnet)")
        ->check(CLI::Range(1, kMostCallers));
    app.add_option("--idle-timeout", idle,
                   "seconds without a key or a byte taken by the caller before the line is dropped")
        ->check(CLI::Range(1, kLongestIdleSeconds));
    app.add_option("--stall-timeout", stall, "seconds a caller may take nothing before the line is dropped (telnet)")
        ->check(CLI::Range(1, kLongestIdleSeconds));
    app.add_option("--prompt-timeout", prompt, "seconds a caller has at the prompt to press a key (telnet)")
        ->check(CLI::Range(1, kLongestIdleSeconds));
    app.add_option("--door32", options.door32Path, "run as a door on the socket a DOOR32.SYS drop file names");
    app.add_option("--reply-timeout", replyMs, "milliseconds to wait for the terminal's replies")
        ->check(CLI::Range(1, kLongestReplyWaitMs));
    app.add_option("--advert", options.advertPath,
                   "play this advert file (TOML: texts, places, times, colours) instead of the show as it comes")
        ->type_name("FILE");
    app.set_version_flag("--version", std::string("zinthos-term ") + ZINTHOS_VERSION);
    try {
        app.parse(argc, argv);
        if (!mode.empty()) {
            options.mode = ModeNamed(mode);
            if (!options.mode) throw CLI::ValidationError("--mode " + mode + ": not one of " + kModeNames);
        }
        if (app.count("--telnet")) {
            try {
                options.telnetAddress = ParseListenAddress(telnet);
                ResolveListenAddress(*options.telnetAddress);
            } catch (const std::invalid_argument& e) {
                throw CLI::ValidationError(std::string("--telnet ") + e.what());
            }
        }
        bool serving = options.telnetAddress || options.systemdSocket;
        for (const char* servers : {"--max-callers", "--max-per-address", "--stall-timeout", "--prompt-timeout"}) {
            if (app.count(servers) && !serving)
                throw CLI::ValidationError(std::string(servers) + " is for serving callers: give --telnet too");
        }
        if (app.count("--idle-timeout") && !serving && options.door32Path.empty())
            throw CLI::ValidationError("--idle-timeout is for callers: give --telnet or --door32 too");
        if (options.systemdSocket && options.telnetAddress) {
            throw CLI::ValidationError("--systemd-socket listens where systemd does; --telnet listens itself");
        }
        if ((options.telnetAddress || options.systemdSocket) && !options.door32Path.empty()) {
            throw CLI::ValidationError("--telnet serves callers itself; --door32 is for a board's door");
        }
    } catch (const CLI::ParseError& e) {
        int status = app.exit(e, out, errors);
        return {std::nullopt, status == 0 ? 0 : kUsageError};
    }
    options.idleTimeout = std::chrono::seconds(idle);
    options.stallTimeout = std::chrono::seconds(stall);
    options.promptTimeout = std::chrono::seconds(prompt);
    options.replyTimeout = std::chrono::milliseconds(replyMs);
    return {options, 0};
}

}  // namespace term
