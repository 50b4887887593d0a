// How large a picture a terminal gets from what it tells: the kernel's
// window size with or without its pixel fields, NAWS, the replies. A
// terminal that tells nothing but its cells, here or over telnet, gets a
// sixel picture within its window at the smallest common cell and within
// the default graphics limit, and the server's log line says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/picture_room.h"
#include "pty_run.h"
#include "screen_decoding.h"
#include "server_run.h"
#include "telnet_caller.h"

namespace {

using namespace std::chrono_literals;

struct RoomCase {
    const char* name;
    term::PixelReports told;
    term::TerminalSize size;
    term::PixelLimit limit;
    const char* said;
};

const RoomCase kRoomCases[] = {
    {"CellsOnly", {{80, 24, 0, 0}}, {80, 24, 6, 12}, {1000, 1000}, "80x24,6x12:assumed,1000x1000:default"},
    // The kernel's pixel fields come from the terminal itself: they win.
    {"KernelBeatsReplies",
     {{100, 40, 7, 15}, 10, 20, 1000, 800, {}},
     {100, 40, 7, 15},
     {1000, 1000},
     "100x40,7x15:window,1000x1000:default"},
    {"CellReply", {{80, 24, 0, 0}, 9, 18}, {80, 24, 9, 18}, {1000, 1000}, "80x24,9x18:replies,1000x1000:default"},
    {"AreaReply",
     {{80, 24, 0, 0}, 0, 0, 800, 480},
     {80, 24, 10, 20},
     {1000, 1000},
     "80x24,10x20:replies,1000x1000:default"},
    // Two replies that disagree: the picture stays within both.
    {"RepliesDisagree",
     {{80, 24, 0, 0}, 10, 22, 840, 480},
     {80, 24, 10, 20},
     {1000, 1000},
     "80x24,10x20:replies,1000x1000:default"},
    {"GraphicsLimitReply",
     {{200, 60, 8, 16}, 0, 0, 0, 0, {1600, 1200}},
     {200, 60, 8, 16},
     {1600, 1200},
     "200x60,8x16:window,1600x1200:replies"},
    // A cell no font has is taken as no word at all.
    {"AbsurdCell", {{80, 24, 0, 0}, 500, 900}, {80, 24, 6, 12}, {1000, 1000}, "80x24,6x12:assumed,1000x1000:default"},
};

void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.name; }

class PictureRooms : public testing::TestWithParam<RoomCase> {};

TEST_P(PictureRooms, TrustTheWindowThenTheRepliesThenTheSmallestCell) {
    const RoomCase& c = GetParam();
    term::PictureRoom room = term::ChoosePictureRoom(c.told);
    EXPECT_EQ(room.size, c.size);
    EXPECT_EQ(room.graphicsLimit, c.limit);
    EXPECT_EQ(term::Describe(room), c.said);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PictureRooms, testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A VT340-like terminal's DA1: sixel, and nothing else answered.
const char kSixelAttributes[] = "\x1b[?63;1;2;4;6;9;15;22c";
constexpr int kSixelBand = 6;

struct CellsOnlyCase {
    const char* name;
    bool overTelnet;
    int columns;
    int rows;
};

void PrintTo(const CellsOnlyCase& c, std::ostream* out) { *out << c.name; }

class CellsOnly : public testing::TestWithParam<CellsOnlyCase> {};

// The first whole sixel image in the bytes, once there is one.
std::optional<termtest::RgbImage> FirstSixel(const std::string& bytes) {
    size_t start = bytes.find("\x1bP");
    if (start == std::string::npos || bytes.find("\x1b\\", start) == std::string::npos) return std::nullopt;
    return termtest::DecodeSixel(bytes);
}

TEST_P(CellsOnly, GetASixelWithinTheirWindowAtASmallCellAndTheGraphicsLimit) {
    const CellsOnlyCase& c = GetParam();
    std::optional<termtest::RgbImage> image;
    std::string log;
    if (c.overTelnet) {
        termtest::ServerRun server({"--reply-timeout", "300"});
        ASSERT_TRUE(server.Listening(5s));
        termtest::CallerScript script;
        script.columns = c.columns;
        script.rows = c.rows;
        script.terminalType = "XTERM";
        script.replies = kSixelAttributes;
        termtest::TelnetCaller caller(server.Port(), script);
        ASSERT_TRUE(caller.Connected());
        for (int i = 0; i < 50 && !(image = FirstSixel(caller.Data())); ++i) caller.Watch(100ms);
        caller.HangUp();
        std::this_thread::sleep_for(300ms);
        log = server.StopAndLog();
    } else {
        termtest::PtyRun run({ZINTHOS_TERM_PATH, "--reply-timeout", "300"},
                             termtest::PtyTerminal{"xterm-256color", c.columns, c.rows});
        size_t answered = 0;
        run.ReadUntil(
            [&] {
                for (size_t at; (at = run.output.find("\x1b[c", answered)) != std::string::npos;) {
                    answered = at + 3;
                    run.Type(kSixelAttributes);
                }
                return bool(image = FirstSixel(run.output));
            },
            5s);
    }
    ASSERT_TRUE(image) << "no sixel picture";
    int widest = std::min(c.columns * term::kAssumedCellWidth, term::kDefaultGraphicsLimit.width);
    // The last row stays free.
    int highest = std::min((c.rows - 1) * term::kAssumedCellHeight, term::kDefaultGraphicsLimit.height);
    EXPECT_LE(image->width, widest);
    EXPECT_LE(image->height, highest);
    // And no smaller than the 4:3 face in that room, to the sixel band.
    int faceHeight = std::min(highest, widest * 3 / 4);
    EXPECT_GT(image->height, faceHeight - kSixelBand) << image->width << "x" << image->height;
    if (c.overTelnet) {
        std::string said =
            "picture=" + std::to_string(c.columns) + "x" + std::to_string(c.rows) + ",6x12:assumed,1000x1000:default";
        EXPECT_NE(log.find(said), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, CellsOnly,
                         testing::Values(CellsOnlyCase{"Here80x24", false, 80, 24},
                                         CellsOnlyCase{"Here250x100", false, 250, 100},
                                         CellsOnlyCase{"Telnet80x24", true, 80, 24},
                                         CellsOnlyCase{"Telnet250x100", true, 250, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
