// What terminals and callers send, parsed: replies to the queries and the
// mode they earn, keys, DOOR32.SYS files, listen addresses, the command
// line.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "door/door32.h"
#include "options.h"
#include "terminal/key_decoder.h"
#include "terminal/picture_mode.h"
#include "terminal/terminal_replies.h"

namespace {

using term::PictureMode;

struct ReplyCase {
    const char* name;
    std::string replies;
    term::TerminalHints hints;
    PictureMode mode;
    bool sync;
    bool ice;
};

const ReplyCase kReplyCases[] = {
    // xterm -ti vt340: sixel in DA1, cell size told.
    {"XtermVt340",
     "\x1b[6;20;10t\x1b[4;480;800t\x1b[?63;1;2;4;6;9;15;22c",
     {"xterm", "", "", false},
     PictureMode::Sixel,
     false,
     false},
    // kitty answers its graphics query, and has mode 2026.
    {"Kitty",
     "\x1b_Gi=31;OK\x1b\\\x1b[?2026;2$y\x1b[?62;c",
     {"xterm-kitty", "truecolor", "", false},
     PictureMode::Kitty,
     true,
     false},
    // A kitty error (the format refused) is no kitty support.
    {"KittyError",
     "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c",
     {"xterm-256color", "", "", false},
     PictureMode::Palette256,
     false,
     false},
    {"Iterm", "\x1b[?62;4c", {"xterm-256color", "truecolor", "iTerm.app", false}, PictureMode::Iterm, false, false},
    {"WezTermLike",
     "\x1b[?2026;1$y\x1b[?65;4;6;18;22c",
     {"xterm-256color", "truecolor", "WezTerm", false},
     PictureMode::Sixel,
     true,
     false},
    // SyncTERM: CTerm's own reply; iCE colours on request.
    {"SyncTerm", "\x1b[<0;1;2;3c", {"syncterm", "", "", true}, PictureMode::Ansi16, false, true},
    {"TrueColourOnly", "\x1b[?62;22c", {"xterm", "truecolor", "", false}, PictureMode::TrueColour, false, false},
    {"Linux256", "\x1b[?6c", {"screen-256color", "", "", false}, PictureMode::Palette256, false, false},
    // No replies at all: a BBS client over telnet, a plain terminal here.
    {"SilentCaller", "", {"", "", "", true}, PictureMode::Ansi16, false, false},
    {"SilentCallerAnsiType", "", {"ANSI", "", "", true}, PictureMode::Ansi16, false, false},
    // Locally with a terminfo entry, the entry decides (standard_io_test);
    // without one, the common guess.
    {"SilentLocalWithoutAnEntry", "", {"no-such-terminal", "", "", false}, PictureMode::Palette256, false, false},
    // Keys typed during the queries and garbage around the replies are dropped.
    {"KeysAndGarbage",
     "abc\x1b[1;5A\x1b[99999999999999t\x1b[?2026;7$y\x1b[?64;4c",
     {"xterm", "", "", false},
     PictureMode::Sixel,
     false,
     false},
};

void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class Replies : public testing::TestWithParam<ReplyCase> {};

TEST_P(Replies, EarnTheirMode) {
    const ReplyCase& c = GetParam();
    // Fed whole and byte by byte: replies split anywhere.
    for (bool split : {false, true}) {
        term::ReplyParser parser;
        if (split) {
            for (char b : c.replies) parser.Feed(&b, 1);
        } else {
            parser.Feed(c.replies.data(), c.replies.size());
        }
        term::ModeChoice choice = term::ChooseMode(parser.Replies(), c.hints);
        EXPECT_EQ(choice.mode, c.mode) << term::NameOf(choice.mode);
        EXPECT_EQ(choice.synchronisedOutput, c.sync);
        EXPECT_EQ(choice.iceColours, c.ice);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, Replies, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Replies, CellSizesOnlyWithinReason) {
    term::ReplyParser parser;
    std::string bytes = "\x1b[6;20;10t";
    parser.Feed(bytes.data(), bytes.size());
    EXPECT_EQ(parser.Replies().cellWidth, 10);
    EXPECT_EQ(parser.Replies().cellHeight, 20);
    term::ReplyParser huge;
    bytes = "\x1b[6;100000;0t";
    huge.Feed(bytes.data(), bytes.size());
    EXPECT_EQ(huge.Replies().cellWidth, 0);
}

TEST(Replies, AnOverlongSequenceIsDroppedWhole) {
    term::ReplyParser parser;
    std::string bytes = "\x1b[?" + std::string(100000, '4') + ";4c\x1b[?62c";
    parser.Feed(bytes.data(), bytes.size());
    EXPECT_TRUE(parser.Replies().deviceAttributes);
    EXPECT_FALSE(parser.Replies().sixel);
}

struct KeyCase {
    std::string bytes;
    std::vector<emu::HostKey> keys;
};

TEST(Keys, BytesBecomeThePcKeyboardsKeys) {
    using emu::HostKey;
    using namespace std::string_literals;
    const KeyCase cases[] = {
        {"a", {HostKey::A}},
        {"Q1 ", {HostKey::Q, HostKey::Digit1, HostKey::Space}},
        {"\r\n", {HostKey::Enter}},
        {"\r\0x"s, {HostKey::Enter, HostKey::X}},
        {"\x1b", {HostKey::Escape}},
        {"\x1b[A\x1bOB\x1b[5~\x1b[24~", {HostKey::Up, HostKey::Down, HostKey::PageUp, HostKey::F12}},
        {"\x1b[?62;4c", {}},                     // a late reply
        {"\x1b_Gi=31;OK\x1b\\z", {HostKey::Z}},  // a late kitty reply
        {"\x7f\x03", {HostKey::Backspace, HostKey::C}},
    };
    for (const KeyCase& c : cases) {
        term::KeyDecoder decoder;
        std::vector<term::TypedKey> typed;
        decoder.Feed(c.bytes.data(), c.bytes.size(), typed);
        std::vector<emu::HostKey> keys;
        for (auto& t : typed) keys.push_back(t.key);
        EXPECT_EQ(keys, c.keys) << "for " << testing::PrintToString(c.bytes);
    }
    term::TypedKey upper = term::KeyForCharacter('A');
    EXPECT_TRUE(upper.modifiers.shift);
    EXPECT_TRUE(term::KeyForCharacter(0x03).modifiers.ctrl);
}

TEST(Door32, TheSocketLineIsReadAndEverythingElseRefused) {
    term::DoorLine telnet =
        term::ParseDoor32("2\r\n7\r\n38400\r\nBBS\r\n1\r\nA Caller\r\nac\r\n10\r\n60\r\n1\r\n1\r\n", "d");
    EXPECT_EQ(telnet.socket, 7);
    EXPECT_FALSE(telnet.local);
    EXPECT_TRUE(telnet.ansi);
    EXPECT_TRUE(term::ParseDoor32("0\n0\n", "d").local);
    for (const char* bad : {"", "2\n", "1\n5\n", "2\n-3\n", "2\nabc\n", "2\n99999999999\n", "7\n5\n", "x\n5\n"}) {
        EXPECT_THROW(term::ParseDoor32(bad, "d"), std::runtime_error) << testing::PrintToString(std::string(bad));
    }
}

TEST(Door32, AHandleThatIsNoSocketOfOursIsRefused) {
    char path[] = "/tmp/zinthos-door32-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Handle 0 (standard input) is open but no socket here; 900 is not open.
    for (int handle : {fd, 900}) {
        std::string text = "2\n" + std::to_string(handle) + "\n";
        FILE* file = fopen(path, "w");
        fputs(text.c_str(), file);
        fclose(file);
        EXPECT_THROW(term::ReadDoor32(path), std::runtime_error) << handle;
    }
    close(fd);
    unlink(path);
    EXPECT_THROW(term::ReadDoor32("/nonexistent/DOOR32.SYS"), std::runtime_error);
}

// Addresses as users write them; each wrong one is refused saying why.
TEST(ListenAddress, TakesPortsHostsAndBracketedIpv6) {
    struct Case {
        const char* text;
        const char* host;
        int port;
    } good[] = {
        {"2323", "127.0.0.1", 2323}, {"0.0.0.0:23", "0.0.0.0", 23}, {"localhost:2323", "localhost", 2323},
        {"[::1]:2323", "::1", 2323}, {"[::]:65535", "::", 65535},   {"bbs.example:1", "bbs.example", 1},
    };
    for (const Case& c : good) {
        term::ListenAddress where = term::ParseListenAddress(c.text);
        EXPECT_EQ(where.host, c.host) << c.text;
        EXPECT_EQ(where.port, c.port) << c.text;
    }
    for (const char* bad :
         {"", ":23", "host:", "70000", "0", "12a", "1:2:x", "::1:2323", "[::1]", "[::1]2323", "[]:23", "[::1:23"}) {
        EXPECT_THROW(term::ParseListenAddress(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(term::ResolveListenAddress({"127.0.0.1", 23}).size(), 1u);
    EXPECT_THROW(term::ResolveListenAddress({"no-such-host.invalid", 23}), std::invalid_argument);
}

// What the command line leaves to do: --help and --version answer with 0
// and their text, ways of serving that exclude each other are usage
// errors (2), and the systemd socket takes the server's own limits.
TEST(CommandLine, AnswersServesOrRefuses) {
    struct Case {
        std::vector<const char*> arguments;
        int status;
        const char* said;  // the start of standard output
    } cases[] = {
        {{"--version"}, 0, "zinthos-term " ZINTHOS_VERSION "\n"},
        {{"--help"}, 0, "Plays the ZINTHOS show"},
        {{"--systemd-socket", "--telnet", "2323"}, 2, ""},
        {{"--systemd-socket", "--door32", "DOOR32.SYS"}, 2, ""},
        {{"--telnet", "no-such-host.invalid:2323"}, 2, ""},
        {{"--telnet", "::1:2323"}, 2, ""},
        {{"--telnet", "127.0.0.1:0"}, 2, ""},
        {{"--max-callers", "3"}, 2, ""},
        {{"--max-per-address", "1"}, 2, ""},
        {{"--stall-timeout", "5"}, 2, ""},
        {{"--prompt-timeout", "5"}, 2, ""},
        {{"--idle-timeout", "5"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"zinthos-term"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(argv[1]);
        std::ostringstream out, errors;
        term::CommandLine line = term::ParseCommandLine(int(argv.size()), argv.data(), out, errors);
        EXPECT_FALSE(line.options) << "the program would go on";
        EXPECT_EQ(line.exitStatus, c.status);
        EXPECT_EQ(out.str().rfind(c.said, 0), 0u) << out.str();
        if (c.status == 0) {
            EXPECT_EQ(errors.str(), "");
        } else {
            EXPECT_NE(errors.str(), "") << "a usage error without a word why";
        }
    }
    const char* serve[] = {"zinthos-term",      "--systemd-socket",
                           "--max-callers",     "3",
                           "--idle-timeout",    "60",
                           "--max-per-address", "1",
                           "--stall-timeout",   "7",
                           "--prompt-timeout",  "9"};
    std::ostringstream out, errors;
    term::CommandLine line = term::ParseCommandLine(12, serve, out, errors);
    ASSERT_TRUE(line.options);
    EXPECT_TRUE(line.options->systemdSocket);
    EXPECT_FALSE(line.options->telnetAddress);
    EXPECT_EQ(line.options->maxCallers, 3);
    EXPECT_EQ(line.options->idleTimeout, std::chrono::seconds(60));
    EXPECT_EQ(line.options->maxPerAddress, 1);
    EXPECT_EQ(line.options->stallTimeout, std::chrono::seconds(7));
    EXPECT_EQ(line.options->promptTimeout, std::chrono::seconds(9));
}

}  // namespace
