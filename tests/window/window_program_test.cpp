// The window program as a user meets it, on a virtual X server started by
// each test: the window, its picture against the emulator's own frames,
// the keyboard, closing, signals, and what happens without a display.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <ostream>
#include <thread>

// Before X's headers, whose None macro would clash with HostKey::None.
#include "support/reference_frames.h"

#include "picture_check.h"
#include "window_under_test.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using picture_check::Rect;
using xsession::Clock;
using xsession::ExitStatus;
using xsession::OnScreen;
using xsession::ProgramRun;
using xsession::VirtualScreen;

using window_test::kProgram;
using window_test::kPromptExit;
using window_test::kTitle;
using window_test::kWindowTimeout;
// The advert page holds still from about 1.5 s to 7.5 s of machine time.
// The checks are made inside it, from 4.5 s on.
constexpr auto kHoldChecksStart = 4500ms;
constexpr auto kHoldEnd = 7400ms;
constexpr uint64_t kHoldReferenceNs = 5'000 * test::kMs;
// How long a redraw after a change to the window may take to show.
constexpr auto kRedrawTimeout = 1500ms;

std::string WaitForPicture(Display* display, Window window, const emu::Frame& frame, Rect picture) {
    return picture_check::WaitForPicture(display, window, frame, picture, kRedrawTimeout);
}

bool WaitForSize(Display* display, Window window, int width, int height) {
    auto deadline = Clock::now() + kRedrawTimeout;
    do {
        auto geometry = xsession::WindowGeometry(display, window);
        if (geometry.width == width && geometry.height == height) return true;
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < deadline);
    return false;
}

// ---- the window ----

struct ScreenCase {
    const char* name;
    int screenWidth, screenHeight;
    int windowWidth, windowHeight;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class WindowSize : public testing::TestWithParam<ScreenCase> {};

TEST_P(WindowSize, OpensTitledAtTheLargest4To3MultipleUpTo1280x960) {
    const ScreenCase& c = GetParam();
    VirtualScreen screen(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    ProgramRun run(kProgram, {}, OnScreen(screen));
    auto window = xsession::WaitForWindow(screen.Connection(), kTitle, kWindowTimeout);
    ASSERT_TRUE(window) << "no window titled " << kTitle << "; stderr: " << run.StandardError();
    auto geometry = xsession::WindowGeometry(screen.Connection(), *window);
    EXPECT_EQ(geometry.width, c.windowWidth);
    EXPECT_EQ(geometry.height, c.windowHeight);
    run.Signal(SIGTERM);
    ExitStatus status = run.Wait(kPromptExit);
    EXPECT_TRUE(status.exited) << "not ended by SIGTERM in time, or killed by signal " << status.signal
                               << "; stderr: " << run.StandardError();
    EXPECT_EQ(run.StandardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSize,
                         testing::Values(ScreenCase{"FullHd", 1920, 1080, 1280, 960},
                                         ScreenCase{"Xga", 1024, 768, 960, 720},
                                         ScreenCase{"Svga", 800, 600, 640, 480},
                                         ScreenCase{"Tiny", 400, 300, 320, 240}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the picture ----

struct OutputCase {
    const char* name;
    std::map<std::string, std::string> environment;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

class Picture : public testing::TestWithParam<OutputCase> {};

// The frame the emulator drew in the middle of the advert's hold, as the
// window shows it at its first size, in full screen (F11, granted by the
// test in the window manager's place) and after resizes to shapes wider
// and taller than 4:3.
TEST_P(Picture, ShowsTheEmulatorsFrameAt4To3InEveryWindowShape) {
    VirtualScreen screen(1920, 1080);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    Display* display = screen.Connection();
    const emu::Frame expected = test::FrameAt(kHoldReferenceNs);
    ASSERT_EQ(expected.width, 320);

    ProgramRun run(kProgram, {}, OnScreen(screen, GetParam().environment));
    auto window = xsession::WaitForWindow(display, kTitle, kWindowTimeout);
    ASSERT_TRUE(window) << "stderr: " << run.StandardError();
    auto shown = Clock::now();
    xsession::WindowManagerRequests windowManager(display);
    std::this_thread::sleep_until(shown + kHoldChecksStart);

    EXPECT_EQ(WaitForPicture(display, *window, expected, {0, 0, 1280, 960}), "") << "at 1280x960";

    xsession::Type(display, *window, "F11");
    EXPECT_EQ(windowManager.WaitForFullscreenRequest(*window, 2s), true) << "F11 asked for no full screen";
    xsession::MoveResize(display, *window, {0, 0, 1920, 1080});
    ASSERT_TRUE(WaitForSize(display, *window, 1920, 1080));
    EXPECT_EQ(WaitForPicture(display, *window, expected, {240, 0, 1440, 1080}), "") << "full screen";

    xsession::Type(display, *window, "F11");
    EXPECT_EQ(windowManager.WaitForFullscreenRequest(*window, 2s), false) << "F11 did not leave full screen";
    xsession::MoveResize(display, *window, {320, 60, 1280, 960});

    xsession::Resize(display, *window, 1000, 500);
    ASSERT_TRUE(WaitForSize(display, *window, 1000, 500));
    EXPECT_EQ(WaitForPicture(display, *window, expected, {166, 0, 667, 500}), "") << "at 1000x500";

    xsession::Resize(display, *window, 600, 700);
    ASSERT_TRUE(WaitForSize(display, *window, 600, 700));
    EXPECT_EQ(WaitForPicture(display, *window, expected, {0, 125, 600, 450}), "") << "at 600x700";

    // Otherwise the screenshots may have seen the next scene, not this one.
    EXPECT_LT(Clock::now(), shown + kHoldEnd) << "the checks ran past the advert's hold";
    run.Signal(SIGTERM);
    run.Wait(kPromptExit);
    EXPECT_EQ(run.StandardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, Picture,
                         testing::Values(
                             // Xvfb renders OpenGL in software, so the program scales by itself.
                             OutputCase{"OwnScaler", {}},
                             // Through SDL's renderer, as on a desktop with a graphics card.
                             OutputCase{"SdlRenderer", {{"SDL_RENDER_DRIVER", "software"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no window manager, F11's request goes unanswered and the window
// keeps its size, though SDL takes full screen as granted: the picture
// stays laid out for the window as it is, whole, and so after F11 again.
// (The program's own scaler: an X server without a window manager is
// most often one without a graphics card too, Xvfb or VNC.)
TEST(PictureWithNoWindowManager, StaysWholeWhenFullScreenIsNotGranted) {
    VirtualScreen screen(1920, 1080);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    Display* display = screen.Connection();
    const emu::Frame expected = test::FrameAt(kHoldReferenceNs);

    ProgramRun run(kProgram, {}, OnScreen(screen));
    auto window = xsession::WaitForWindow(display, kTitle, kWindowTimeout);
    ASSERT_TRUE(window) << "stderr: " << run.StandardError();
    auto shown = Clock::now();
    xsession::WindowManagerRequests requests(display);
    std::this_thread::sleep_until(shown + kHoldChecksStart);

    for (bool fullscreen : {true, false}) {
        const std::string what = fullscreen ? "full screen asked for" : "full screen left";
        xsession::Type(display, *window, "F11");
        EXPECT_EQ(requests.WaitForFullscreenRequest(*window, 2s), fullscreen) << what;
        // SDL's own resize happens as it asks; give its redraw time to land.
        std::this_thread::sleep_for(200ms);
        xsession::Geometry geometry = xsession::WindowGeometry(display, *window);
        EXPECT_EQ(geometry.width, 1280) << what;
        EXPECT_EQ(geometry.height, 960) << what;
        EXPECT_EQ(WaitForPicture(display, *window, expected, {0, 0, 1280, 960}), "") << what;
    }
    EXPECT_LT(Clock::now(), shown + kHoldEnd) << "the checks ran past the advert's hold";
    run.Signal(SIGTERM);
    run.Wait(kPromptExit);
}

// ---- the keyboard ----

struct EarlyKeyCase {
    const char* name;
    std::string keysym;
    std::vector<std::string> modifiers;
    emu::HostKey key;  // the same press on the emulated keyboard
    emu::KeyModifiers keyModifiers;
};

void PrintTo(const EarlyKeyCase& c, std::ostream* out) { *out << c.name; }

class EarlyKey : public testing::TestWithParam<EarlyKeyCase> {};

// A key typed long before the prompt waits in the BIOS buffer; the show
// takes it right after the prompt's last letter and ends, at the machine
// time the emulator gives for the same press.
TEST_P(EarlyKey, EndsTheShowRightAfterTheLastPromptLetter) {
    const EarlyKeyCase& c = GetParam();
    constexpr uint64_t kPressNs = 300 * test::kMs;
    test::EndOfShow end = test::EndWithKeyAt(kPressNs, c.key, c.keyModifiers);
    ASSERT_TRUE(end.exited);

    VirtualScreen screen(1920, 1080);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    ProgramRun run(kProgram, {}, OnScreen(screen));
    auto window = xsession::WaitForWindow(screen.Connection(), kTitle, kWindowTimeout);
    ASSERT_TRUE(window) << "stderr: " << run.StandardError();
    auto shown = Clock::now();
    std::this_thread::sleep_until(shown + std::chrono::nanoseconds(kPressNs));
    xsession::Type(screen.Connection(), *window, c.keysym, c.modifiers);

    ExitStatus status = run.Wait(30s);
    ASSERT_TRUE(status.exited) << "the show did not end; stderr: " << run.StandardError();
    EXPECT_EQ(status.code, end.exitCode);
    // The machine starts once the window is up; it keeps pace with the
    // wall clock, so it ends no sooner than its own end time, and not a
    // second of waiting later.
    auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(status.at - shown);
    auto endMs = std::chrono::milliseconds(end.endNs / test::kMs);
    EXPECT_GE(ran, endMs - 50ms);
    EXPECT_LT(ran, endMs + 1s);
    EXPECT_EQ(run.StandardOutput(), "");
    EXPECT_EQ(run.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EarlyKey,
    testing::Values(EarlyKeyCase{"Letter", "x", {}, emu::HostKey::X, {}},
                    EarlyKeyCase{"KeypadEnter", "KP_Enter", {}, emu::HostKey::Enter, {}},
                    EarlyKeyCase{"CtrlBreak", "Pause", {"Control_L"}, emu::HostKey::Pause, {.ctrl = true}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ending it from outside ----

struct CloseCase {
    const char* phase;
    std::chrono::milliseconds after;  // wall time after the window shows, which is machine time
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.phase; }

class WindowClosed : public testing::TestWithParam<CloseCase> {};

// The window manager's close request, in any scene, ends the program with
// 0 within a tenth of a second: the show's thread stops at its next frame
// and the window goes.
constexpr auto kCloseExit = 100ms;

// Under AddressSanitizer the leak check at the end of the process scans
// the whole heap, some 140 ms that belong to the tool, not to the program:
// this one test, which times the ending, runs the program without it (the
// other tests still check it for leaks).
std::map<std::string, std::string> WithoutExitLeakScan() {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    return {{"ASAN_OPTIONS", std::string(options ? options : "") + ":detect_leaks=0"}};
#else
    return {};
#endif
}

TEST_P(WindowClosed, EndsItWithin100MsWithZero) {
    VirtualScreen screen(1920, 1080);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    ProgramRun run(kProgram, {}, OnScreen(screen, WithoutExitLeakScan()));
    auto window = xsession::WaitForWindow(screen.Connection(), kTitle, kWindowTimeout);
    ASSERT_TRUE(window) << "stderr: " << run.StandardError();
    std::this_thread::sleep_until(Clock::now() + GetParam().after);
    ASSERT_TRUE(run.Running()) << "the show ended by itself";

    auto closed = Clock::now();
    xsession::AskToClose(screen.Connection(), *window);
    // Without a key the show would wait at its prompt for ever.
    ExitStatus status = run.Wait(kPromptExit);
    ASSERT_TRUE(status.exited) << "still running after the close, or killed by signal " << status.signal;
    EXPECT_EQ(status.code, 0);
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(status.at - closed);
    RecordProperty("close_to_exit_us", std::to_string(took.count()));
    EXPECT_LT(took, kCloseExit) << "ended " << took.count() << " us after the close";
    EXPECT_FALSE(xsession::WindowExists(screen.Connection(), kTitle));
    EXPECT_EQ(run.StandardOutput(), "");
    EXPECT_EQ(run.StandardError(), "");
}

// The scenes on the show's clock: 1000 ms of black, the flash fading
// until about 1.9 s, the advert held until about 7.4 s, the greetings page
// with its prompt from about 8.4 s, the key wait from about 11.8 s.
INSTANTIATE_TEST_SUITE_P(Phases, WindowClosed,
                         testing::Values(CloseCase{"Black", 500ms}, CloseCase{"Fade", 1400ms},
                                         CloseCase{"Advert", 4000ms}, CloseCase{"Greetings", 9000ms},
                                         CloseCase{"KeyWait", 12500ms}),
                         [](const auto& info) { return std::string(info.param.phase); });

struct SignalCase {
    const char* name;
    int signal;
    int exitCode;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class TerminationSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(TerminationSignal, EndsItAtOnceWithTheShellsCode) {
    VirtualScreen screen(1920, 1080);
    ASSERT_TRUE(screen.Started()) << screen.Error();
    ProgramRun run(kProgram, {}, OnScreen(screen));
    auto window = xsession::WaitForWindow(screen.Connection(), kTitle, kWindowTimeout);
    ASSERT_TRUE(window) << "stderr: " << run.StandardError();
    std::this_thread::sleep_for(1500ms);

    run.Signal(GetParam().signal);
    ExitStatus status = run.Wait(kPromptExit);
    // Exited, not killed: the program took the signal and shut down.
    ASSERT_TRUE(status.exited) << "killed by signal " << status.signal;
    EXPECT_EQ(status.code, GetParam().exitCode);
    EXPECT_FALSE(xsession::WindowExists(screen.Connection(), kTitle));
    EXPECT_EQ(run.StandardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal,
                         testing::Values(SignalCase{"Term", SIGTERM, 143}, SignalCase{"Interrupt", SIGINT, 130}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- without a display ----

struct NoDisplayCase {
    const char* name;
    std::string display;  // empty: not set at all
    std::string cause;    // what the message must say
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysWhyAndPointsToTheRecorder) {
    ProgramRun run(kProgram, {}, {{"DISPLAY", GetParam().display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    ExitStatus status = run.Wait(10s);
    ASSERT_TRUE(status.exited) << "killed by signal " << status.signal;
    EXPECT_EQ(status.code, 1);
    const std::string& message = run.StandardError();
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "not one line: " << message;
    EXPECT_NE(message.find(GetParam().cause), std::string::npos) << message;
    EXPECT_NE(message.find("zinthos-record"), std::string::npos) << message;
    EXPECT_EQ(run.StandardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplay,
                         testing::Values(NoDisplayCase{"NotSet", "", "DISPLAY is not set"},
                                         // A display number no server listens on.
                                         NoDisplayCase{"Unreachable", ":65000", "cannot reach the display :65000"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
