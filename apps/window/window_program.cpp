#include "window_program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "advert/advert_reload.h"
#include "desktop_window.h"
#include "event_wait.h"
#include "keys/key_input.h"
#include "picture/picture_output.h"
#include "sdl_error.h"
#include "show_thread.h"
#include "termination_signals.h"

namespace window {

namespace {

constexpr int kFailureExitCode = 1;
constexpr int kSignalExitBase = 128;  // the shell's convention: 130 for SIGINT, 143 for SIGTERM

void PrintError(const std::string& message) { std::fprintf(stderr, "zinthos: %s\n", message.c_str()); }

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The desktop video drivers the environment points at, for SDL to try in
// this order: X11 (directly or through XWayland) before Wayland, as SDL
// would. Without either, SDL would fall back on drivers that draw into
// memory no one sees; a driver named in SDL_VIDEODRIVER is left to SDL.
std::string DesktopVideoDrivers() {
    std::string drivers;
    if (IsSet("DISPLAY")) drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

constexpr const char* kNoDisplayAdvice = "; zinthos-record gives the show without a display";

// Why SDL found no screen to open a window on, in words, and the way to
// the show without one.
void ReportNoDisplay() {
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        PrintError(std::string("no display to open a window on (DISPLAY is not set)") + kNoDisplayAdvice);
        return;
    }
    const char* display = IsSet("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    PrintError(std::string("cannot reach the display ") + display + " (" + SDL_GetError() + ")" + kNoDisplayAdvice);
}

// Session-wide SDL set-up and tear-down; the tear-down hands the screen
// back to the desktop as it was (a full-screen window gone, the pointer
// back).
struct SdlSession {
    bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlSession() {
        if (started) SDL_Quit();
    }
};

// The events the other threads send the event loop.
struct ThreadEvents : ShowListener {
    Uint32 first = SDL_RegisterEvents(3);
    Uint32 FrameType() const { return first; }
    Uint32 EndType() const { return first + 1; }
    Uint32 SignalType() const { return first + 2; }
    bool Valid() const { return first != Uint32(-1); }
    EventWait wait;

    void Push(Uint32 type, int code) {
        SDL_Event event{};
        event.type = type;
        event.user.code = code;
        wait.Push(event);
    }
    void FrameWaiting() override { Push(FrameType(), 0); }
    void ShowEnded() override { Push(EndType(), 0); }
};

bool IsRedrawEvent(Uint8 windowEvent) {
    return windowEvent == SDL_WINDOWEVENT_EXPOSED || windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED ||
           windowEvent == SDL_WINDOWEVENT_RESTORED || windowEvent == SDL_WINDOWEVENT_SHOWN;
}

void ReportNoFullscreen() { PrintError(std::string("cannot switch full screen: ") + SDL_GetError()); }

int PlayInWindow(TerminationSignals& signals, ThreadEvents& events, const WindowOptions& options) {
    DesktopWindow window;
    events.wait.WaitOn(window.Handle());
    std::unique_ptr<PictureOutput> output = OpenPictureOutput(window.Handle());
    window.Show();
    // As F11 does it: a window that is not yet shown has no window manager
    // to ask. Refused, the show still plays, in the window.
    if (options.fullScreen && !window.ToggleFullscreen()) ReportNoFullscreen();
    // The show's thread holds the emulated PC (a megabyte of memory).
    auto show = std::make_unique<ShowThread>(events, options.advert);
    PackedPicture current;
    show->Start();
    // After the show, so that it goes first: it plays into the show.
    std::unique_ptr<AdvertReload> reload;
    if (!options.advertPath.empty()) reload = std::make_unique<AdvertReload>(options.advertPath, *show);
    if (int signal = signals.Received()) return kSignalExitBase + signal;

    for (;;) {
        SDL_Event event;
        if (!events.wait.Next(event)) throw SdlError("cannot wait for window events");
        if (event.type == SDL_QUIT) return 0;
        if (event.type == events.SignalType()) return kSignalExitBase + event.user.code;
        if (event.type == events.EndType()) {
            const ShowOutcome& outcome = show->Outcome();
            if (!outcome.error.empty()) {
                PrintError("the show stopped: " + outcome.error);
                return kFailureExitCode;
            }
            return outcome.exitCode;
        }
        if (event.type == events.FrameType()) {
            if (show->Frames().Take(current)) {
                output->Show(current);
                current.ClearChanges();
            }
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return 0;
            if (IsRedrawEvent(event.window.event) && current.width > 0) output->Redraw(current);
        } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            output->DeviceLost();
            if (current.width > 0) output->Redraw(current);
        } else if (event.type == SDL_KEYDOWN) {
            // F11 is the window's: the BIOS would throw its keystroke away
            // in any case, so the show never sees it.
            if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (!event.key.repeat && !window.ToggleFullscreen()) ReportNoFullscreen();
            } else if (auto press = KeyPressFor(event.key.keysym)) {
                show->PressKey(*press);
            }
        }
    }
}

}  // namespace

// The window reads key presses as keys (key_input.cpp), never text: the
// input method SDL opens on X would parse the locale's whole Compose table
// (thousands of lines, about 11 ms) for sequences no one reads. An empty
// table instead; the variable reaches only this process.
void SkipComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 1); }

// SDL connects to the session bus at start-up, for input methods (which a
// program that reads raw keys does not use) and screen-saver calls (on X
// the screen-saver extension keeps the screen on without it). Where no
// session bus is announced, libdbus would start one for it, forking this
// process to run dbus-launch; an address of no known kind ends that at
// once. A session bus that is there is left as it is.
void NoSessionBusLaunch() {
    if (!IsSet("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

int RunWindowProgram(TerminationSignals& signals, const WindowOptions& options) {
    // SIGINT and SIGTERM are this program's to handle (TerminationSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SkipComposeTable();
    NoSessionBusLaunch();
    if (!IsSet("SDL_VIDEODRIVER")) {
        std::string drivers = DesktopVideoDrivers();
        if (drivers.empty()) {
            ReportNoDisplay();
            return kFailureExitCode;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    SdlSession session;
    if (!session.started) {
        ReportNoDisplay();
        return kFailureExitCode;
    }
    ThreadEvents events;
    if (!events.Valid()) {
        PrintError(std::string("cannot set up the window's events: ") + SDL_GetError());
        return kFailureExitCode;
    }
    signals.Watch([&events](int signal) { events.Push(events.SignalType(), signal); });
    int exitCode = kFailureExitCode;
    try {
        exitCode = PlayInWindow(signals, events, options);
    } catch (const std::exception& failure) {
        PrintError(failure.what());
    }
    // No event may be pushed while SDL shuts down.
    signals.Silence();
    return exitCode;
}

}  // namespace window
