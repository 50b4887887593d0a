// One real terminal: xterm as a VT340 with 256 colour registers on a
// virtual X server. zinthos-term finds sixel in its replies on its own,
// and the picture in xterm's window is the emulator's frame within the
// rounding of sixel colour levels (whole percentages).
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "nearest_pixel.h"
#include "support/reference_frames.h"
#include "window/x_session.h"

namespace {

using namespace std::chrono_literals;

// The window's background: a colour the show never sends, so that the
// picture is everything else.
constexpr uint8_t kBackground[3] = {0x12, 0x34, 0x56};
const char kTitle[] = "zinthos-term-sixel";
constexpr int kSixelRounding = 2;

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box PictureBox(const xsession::Image& shot) {
    Box box;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* p = shot.Pixel(x, y);
            if (p[0] == kBackground[0] && p[1] == kBackground[1] && p[2] == kBackground[2]) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Pixels of the box that are not the frame's pixel under their centre.
int WrongPixels(const xsession::Image& shot, const Box& box, const emu::Frame& frame) {
    int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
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

TEST(Xterm, ShowsTheSixelPictureOfTheEmulatorsFrame) {
    xsession::VirtualScreen screen(1024, 768);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    xsession::ProgramRun xterm("/usr/bin/xterm", {"-ti",       "vt340",
                                                  "-xrm",      "XTerm*numColorRegisters: 256",
                                                  "-xrm",      "XTerm*allowWindowOps: true",
                                                  "-xrm",      "XTerm*sixelScrolling: false",
                                                  "-bg",       "#123456",
                                                  "-fg",       "white",
                                                  "-fn",       "fixed",
                                                  "-geometry", "90x32+0+0",
                                                  "-T",        kTitle,
                                                  "-e",        ZINTHOS_TERM_PATH},
                               {{"DISPLAY", screen.Name()}, {"COLORTERM", ""}, {"TERM_PROGRAM", ""}});
    auto window = xsession::WaitForWindow(screen.Connection(), kTitle, 10s);
    ASSERT_TRUE(window) << xterm.StandardError();
    // The advert stands from about 1.9 s to 7.4 s of the show.
    std::this_thread::sleep_for(5s);
    xsession::Image shot = xsession::Grab(screen.Connection(), *window);
    Box box = PictureBox(shot);
    ASSERT_GE(box.right, 0) << "nothing drawn";
    int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    EXPECT_NEAR(double(width) / height, 4.0 / 3.0, 0.03) << width << "x" << height;
    EXPECT_GT(width, 320);
    RecordProperty("picture", std::to_string(width) + "x" + std::to_string(height));

    int fewest = 1 << 30;
    for (const emu::Frame& frame : test::FramesBetween(2000 * test::kMs, 7400 * test::kMs)) {
        if (frame.width == 320) fewest = std::min(fewest, WrongPixels(shot, box, frame));
    }
    EXPECT_EQ(fewest, 0) << "of " << width * height << " pixels";
}

}  // namespace
