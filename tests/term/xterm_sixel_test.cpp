// Real terminals: xterm as a VT340 with 256 colour registers on a virtual
// X server, at 170x60 and 80x24 cells of its "fixed" 6x13 font, running
// zinthos-term itself and Debian's telnet client calling
// `zinthos-term --telnet`. xterm answers neither CSI 14 t nor CSI 16 t
// (window operations are off, as Debian ships it) and draws no sixel
// image past its 1000x1000 limit. zinthos-term finds sixel in its replies
// on its own; the picture in xterm's window is the emulator's frame
// within the rounding of sixel colour levels (whole percentages), and
// everything around it is black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "nearest_pixel.h"
#include "server_run.h"
#include "support/reference_frames.h"
#include "window/x_session.h"

namespace {

using namespace std::chrono_literals;

// The window's background: a colour the show never sends, so that the
// terminal's own background shows wherever the show left it.
constexpr uint8_t kBackground[3] = {0x12, 0x34, 0x56};
const char kTitle[] = "zinthos-term-sixel";
constexpr int kSixelRounding = 2;
constexpr int kSixelBand = 6;
// xterm's internalBorder: pixels of its background around the cells.
constexpr int kXtermBorder = 2;
// xterm's maxGraphicSize, as it comes.
constexpr int kXtermGraphicsLimit = 1000;
// The "fixed" font's cell.
constexpr int kFixedWidth = 6;
constexpr int kFixedHeight = 13;

bool Is(const uint8_t* p, const uint8_t (&colour)[3]) {
    return p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2];
}
bool IsBlack(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Where the picture's colours are. The advert's backdrop fills its top
// rows from side to side, so that gives the left and the right; its first
// rows and the picture's last are black like what is around it.
Box ColouredBox(const xsession::Image& shot) {
    Box box;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* p = shot.Pixel(x, y);
            if (Is(p, kBackground) || IsBlack(p)) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Pixels of the box that are not the frame's pixel under their centre,
// of every `step`-th row and column.
int WrongPixels(const xsession::Image& shot, const Box& box, const emu::Frame& frame, int step = 1) {
    int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    if (box.top < 0 || box.right >= shot.width || box.bottom >= shot.height) return width * height;
    int wrong = 0;
    for (int y = 0; y < height; y += step) {
        for (int x = 0; x < width; x += step) {
            const uint8_t* want = frame.Pixel(termtest::PixelUnderCentre(x, width, frame.width),
                                              termtest::PixelUnderCentre(y, height, frame.height));
            const uint8_t* got = shot.Pixel(box.left + x, box.top + y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int(got[c]) - want[c]) > kSixelRounding) {
                    ++wrong;
                    break;
                }
            }
        }
    }
    return wrong;
}

struct XtermCase {
    const char* name;
    int columns;
    int rows;
    bool overTelnet;
};

void PrintTo(const XtermCase& c, std::ostream* out) { *out << c.name; }

class Xterm : public testing::TestWithParam<XtermCase> {};

TEST_P(Xterm, ShowsTheSixelPictureOfTheEmulatorsFrameOnBlack) {
    const XtermCase& c = GetParam();
    std::optional<termtest::ServerRun> server;
    std::vector<std::string> command = {ZINTHOS_TERM_PATH};
    if (c.overTelnet) {
        server.emplace();
        ASSERT_TRUE(server->Listening(5s));
        command = {"/usr/bin/telnet", "127.0.0.1", std::to_string(server->Port())};
    }
    xsession::VirtualScreen screen(1280, 1024);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    std::vector<std::string> arguments = {
        "-ti",       "vt340",
        "-xrm",      "XTerm*numColorRegisters: 256",
        "-xrm",      "XTerm*sixelScrolling: false",
        "-bg",       "#123456",
        "-fg",       "white",
        "-fn",       "fixed",
        "-geometry", std::to_string(c.columns) + "x" + std::to_string(c.rows) + "+0+0",
        "-T",        kTitle,
        "-e"};
    arguments.insert(arguments.end(), command.begin(), command.end());
    xsession::ProgramRun xterm("/usr/bin/xterm", arguments,
                               {{"DISPLAY", screen.Name()}, {"COLORTERM", ""}, {"TERM_PROGRAM", ""}});
    auto window = xsession::WaitForWindow(screen.Connection(), kTitle, 10s);
    ASSERT_TRUE(window) << xterm.StandardError();
    // The advert stands from about 1.9 s to 7.4 s of the show.
    std::this_thread::sleep_for(5s);
    xsession::Image shot = xsession::Grab(screen.Connection(), *window);
    Box box = ColouredBox(shot);
    ASSERT_GE(box.right, 0) << "nothing drawn";
    int width = box.Width();
    // Within the window (its last row kept free) and xterm's limit, and
    // not much smaller: locally the kernel tells the 6x13 cell, over
    // telnet a 6x12 one is assumed.
    int cellHeight = c.overTelnet ? 12 : kFixedHeight;
    int widest = std::min(c.columns * kFixedWidth, kXtermGraphicsLimit);
    int highest = std::min((c.rows - 1) * cellHeight, kXtermGraphicsLimit);
    EXPECT_LE(width, widest);
    EXPECT_GT(width, std::min(widest, highest * 4 / 3) * 9 / 10) << "far smaller than the window";

    // The picture's top is a few black rows above the backdrop's first
    // colour, its height whole sixel bands near 4:3 of its width: the
    // candidates are tried on a sample of the pixels, the best in full.
    std::vector<emu::Frame> frames;
    for (emu::Frame& frame : test::FramesBetween(2000 * test::kMs, 7400 * test::kMs)) {
        if (frame.width == 320 && (frames.empty() || frame.rgb != frames.back().rgb)) frames.push_back(frame);
    }
    constexpr int kSampleStep = 7;
    constexpr int kBlackRowsAbove = 12;
    int fewest = 1 << 30;
    Box best = box;
    const emu::Frame* bestFrame = nullptr;
    int around = width * 3 / 4 / kSixelBand * kSixelBand;
    for (int height = around - kSixelBand; height <= around + kSixelBand; height += kSixelBand) {
        for (int top = box.top - kBlackRowsAbove; top <= box.top; ++top) {
            Box candidate = box;
            candidate.top = top;
            candidate.bottom = top + height - 1;
            for (const emu::Frame& frame : frames) {
                int wrong = WrongPixels(shot, candidate, frame, kSampleStep);
                if (wrong < fewest) {
                    fewest = wrong;
                    best = candidate;
                    bestFrame = &frame;
                }
            }
        }
    }
    ASSERT_TRUE(bestFrame);
    RecordProperty("picture", std::to_string(width) + "x" + std::to_string(best.bottom - best.top + 1));
    EXPECT_EQ(WrongPixels(shot, best, *bestFrame), 0) << "of " << width * (best.bottom - best.top + 1) << " pixels";

    // Around the picture, inside xterm's border: the monitor's black.
    int notBlack = 0;
    for (int y = kXtermBorder; y < shot.height - kXtermBorder; ++y) {
        for (int x = kXtermBorder; x < shot.width - kXtermBorder; ++x) {
            if (!best.Holds(x, y) && !IsBlack(shot.Pixel(x, y))) ++notBlack;
        }
    }
    EXPECT_EQ(notBlack, 0) << "pixels around the picture that are not black";
}

INSTANTIATE_TEST_SUITE_P(Sixel, Xterm,
                         testing::Values(XtermCase{"Here170x60", 170, 60, false},
                                         XtermCase{"Here80x24", 80, 24, false},
                                         XtermCase{"Telnet170x60", 170, 60, true},
                                         XtermCase{"Telnet80x24", 80, 24, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
