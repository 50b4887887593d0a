// Test helpers for running a desktop program on a virtual X server (Xvfb)
// and acting on it as a user and a window manager would: finding its
// window, reading its pixels, typing, resizing, closing it.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace xsession {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// An Xvfb server of its own on a free display number, with the test's
// connection to it. Stopped when destroyed, within seconds whatever state
// the server is in.
class VirtualScreen {
public:
    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool Started() const { return display != nullptr; }
    const std::string& Error() const { return error; }
    const std::string& Name() const { return name; }  // for DISPLAY, e.g. ":3"
    Display* Connection() const { return display; }
    int Width() const { return width; }
    int Height() const { return height; }
    int ServerPid() const { return serverPid; }

private:
    int width;
    int height;
    int serverPid = -1;
    std::string displayNumber;
    std::string name;
    std::string error;
    Display* display = nullptr;
};

struct ExitStatus {
    bool exited = false;  // false: killed by a signal, or still running at the deadline
    int code = -1;        // the exit code when it exited
    int signal = 0;       // the signal that killed it, if one did
    Clock::time_point at;
    double cpuMs = 0;  // user and system time of the whole run
    long peakResidentKb = 0;
};

// A program started with its own environment changes, standard output and
// error captured.
class ProgramRun {
public:
    // `environment`: variables to set; an empty value removes the variable.
    ProgramRun(const std::string& path, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment);
    ~ProgramRun();  // kills the program if it still runs
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    Clock::time_point Started() const { return started; }
    int Pid() const { return pid; }
    // Waits up to `timeout` for the program to end.
    ExitStatus Wait(milliseconds timeout);
    bool Running();
    void Signal(int signal);
    const std::string& StandardOutput() const { return out; }
    const std::string& StandardError() const { return err; }
    // Takes in what the program has written so far, waiting up to `wait`
    // for something to come.
    void ReadOutput(milliseconds wait) { Drain(int(wait.count())); }

private:
    void Drain(int timeoutMs);

    int pid = -1;
    int outPipe = -1;
    int errPipe = -1;
    std::string out;
    std::string err;
    std::optional<ExitStatus> status;
    Clock::time_point started;
};

// The environment that shows an SDL program on `screen` and nowhere
// else (no Wayland, SDL's own choice of drivers), with `more` on top.
std::map<std::string, std::string> OnScreen(const VirtualScreen& screen,
                                            std::map<std::string, std::string> more = {});

// Ends the child process `pid` and reaps it within about `timeout`: asks
// with SIGTERM, again and again, then kills it; false when it had to be
// killed. Asking once is not enough for an X server: it acts on SIGTERM
// when it next wakes, and one that lands just as it goes to sleep waits
// for its next timer, ten minutes away on an idle server.
bool StopChild(int pid, milliseconds timeout);

// A screenshot: 8-bit red, green, blue, row by row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* Pixel(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The viewable top-level window titled `title`, once one shows up.
std::optional<Window> WaitForWindow(Display* display, const std::string& title, milliseconds timeout);
bool WindowExists(Display* display, const std::string& title);
Geometry WindowGeometry(Display* display, Window window);
Image Grab(Display* display, Window window);

// Key presses through the XTEST extension, as a keyboard would make them,
// to the window given the input focus: the modifiers are held down around
// the key.
void Type(Display* display, Window window, const std::string& keysym, const std::vector<std::string>& modifiers = {});

// What the window manager does when the user clicks the close button.
void AskToClose(Display* display, Window window);
void Resize(Display* display, Window window, int width, int height);
void MoveResize(Display* display, Window window, Geometry geometry);

// The window manager's side of full screen: listening to requests clients
// send the root window.
class WindowManagerRequests {
public:
    explicit WindowManagerRequests(Display* display);
    // Waits for a full-screen request for `window`: true for "add", false
    // for "remove"; none by the deadline.
    std::optional<bool> WaitForFullscreenRequest(Window window, milliseconds timeout);

private:
    Display* display;
};

}  // namespace xsession
