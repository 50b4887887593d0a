#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace xsession {

namespace {

constexpr milliseconds kServerStartTimeout{10'000};
constexpr milliseconds kPollInterval{5};
// How long the X server has to shut down once asked (it takes some 15 ms).
constexpr milliseconds kServerStopTimeout{5'000};
// How often a process asked to end is asked again.
constexpr milliseconds kStopRepeat{100};

// Windows come and go while the tests look at them; a request about one
// that has just gone is no failure.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Reads what `fd` has until it would block; false at end of file.
bool ReadAvailable(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, size_t(n));
            continue;
        }
        return n < 0;  // EAGAIN: more may come; 0: closed
    }
}

std::string WindowTitle(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return {};
    std::string title(name);
    XFree(name);
    return title;
}

std::optional<Window> FindWindow(Display* display, const std::string& title) {
    Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
        if (attributes.map_state != IsViewable) continue;
        if (WindowTitle(display, children[i]) == title) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

void PressKeysym(Display* display, const std::string& name, bool down) {
    KeySym keysym = XStringToKeysym(name.c_str());
    KeyCode keycode = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
}

// The lock file and socket an X server removes when it shuts down, and
// leaves behind when killed.
void RemoveServerFiles(const std::string& number, int serverPid) {
    std::string lock = "/tmp/.X" + number + "-lock";
    std::ifstream lockFile(lock);
    int owner = 0;
    if (!(lockFile >> owner) || owner != serverPid) return;  // not ours (any more)
    std::remove(lock.c_str());
    std::remove(("/tmp/.X11-unix/X" + number).c_str());
}

}  // namespace

std::map<std::string, std::string> OnScreen(const VirtualScreen& screen, std::map<std::string, std::string> more) {
    more["DISPLAY"] = screen.Name();
    more.emplace("WAYLAND_DISPLAY", "");  // an empty value removes the variable
    more.emplace("SDL_VIDEODRIVER", "");
    more.emplace("SDL_RENDER_DRIVER", "");
    return more;
}

bool StopChild(int pid, milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    auto nextRequest = Clock::now();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);  // SIGKILL cannot be caught or ignored
            return false;
        }
        if (Clock::now() >= nextRequest) {
            kill(pid, SIGTERM);
            nextRequest += kStopRepeat;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

// ---- VirtualScreen ----

VirtualScreen::VirtualScreen(int screenWidth, int screenHeight) : width(screenWidth), height(screenHeight) {
    XSetErrorHandler(IgnoreXErrors);
    int displayPipe[2];
    if (pipe2(displayPipe, O_CLOEXEC) != 0) {
        error = "cannot make a pipe for Xvfb";
        return;
    }
    std::string fd = std::to_string(displayPipe[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    serverPid = fork();
    if (serverPid == 0) {
        // Xvfb writes the display number it took to the pipe when ready.
        fcntl(displayPipe[1], F_SETFD, 0);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(displayPipe[1]);
    if (serverPid < 0) {
        close(displayPipe[0]);
        error = "cannot start Xvfb";
        return;
    }
    std::string number;
    auto deadline = Clock::now() + kServerStartTimeout;
    while (number.find('\n') == std::string::npos) {
        pollfd wait{displayPipe[0], POLLIN, 0};
        if (poll(&wait, 1, MillisecondsLeft(deadline)) <= 0) break;
        char buffer[16];
        ssize_t n = read(displayPipe[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, size_t(n));
    }
    close(displayPipe[0]);
    if (number.find('\n') == std::string::npos) {
        error = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    displayNumber = number.substr(0, number.find('\n'));
    name = ":" + displayNumber;
    display = XOpenDisplay(name.c_str());
    if (!display) error = "cannot connect to Xvfb on " + name;
}

VirtualScreen::~VirtualScreen() {
    if (display) XCloseDisplay(display);
    if (serverPid > 0 && !StopChild(serverPid, kServerStopTimeout)) {
        std::fprintf(stderr, "x_session: Xvfb (pid %d) did not stop on SIGTERM; killed\n", serverPid);
        if (!displayNumber.empty()) RemoveServerFiles(displayNumber, serverPid);
    }
}

// ---- ProgramRun ----

ProgramRun::ProgramRun(const std::string& path, const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& environment) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        std::string entry(*variable);
        std::string key = entry.substr(0, entry.find('='));
        if (!environment.count(key)) variables.push_back(entry);
    }
    for (const auto& [key, value] : environment) {
        if (!value.empty()) variables.push_back(key + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvStrings{path};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argvStrings) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int outFds[2];
    int errFds[2];
    if (pipe2(outFds, O_CLOEXEC) != 0 || pipe2(errFds, O_CLOEXEC) != 0) return;
    started = Clock::now();
    pid = fork();
    if (pid == 0) {
        dup2(outFds[1], STDOUT_FILENO);
        dup2(errFds[1], STDERR_FILENO);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(outFds[1]);
    close(errFds[1]);
    outPipe = outFds[0];
    errPipe = errFds[0];
    fcntl(outPipe, F_SETFL, O_NONBLOCK);
    fcntl(errPipe, F_SETFL, O_NONBLOCK);
}

ProgramRun::~ProgramRun() {
    if (Running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (outPipe >= 0) close(outPipe);
    if (errPipe >= 0) close(errPipe);
}

void ProgramRun::Drain(int timeoutMs) {
    pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    if (outPipe >= 0) ReadAvailable(outPipe, out);
    if (errPipe >= 0) ReadAvailable(errPipe, err);
}

bool ProgramRun::Running() {
    if (pid <= 0 || status) return false;
    int raw = 0;
    rusage usage{};
    pid_t done = wait4(pid, &raw, WNOHANG, &usage);
    if (done != pid) return true;
    ExitStatus ended;
    ended.at = Clock::now();
    ended.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    ended.peakResidentKb = usage.ru_maxrss;
    ended.exited = WIFEXITED(raw);
    ended.code = ended.exited ? WEXITSTATUS(raw) : -1;
    ended.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    status = ended;
    return false;
}

ExitStatus ProgramRun::Wait(milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (Running() && Clock::now() < deadline) Drain(int(kPollInterval.count()));
    if (!status) return {};
    // What the program wrote before it ended is all in the pipes now.
    Drain(0);
    Drain(0);
    return *status;
}

void ProgramRun::Signal(int signal) {
    if (Running()) kill(pid, signal);
}

// ---- windows ----

std::optional<Window> WaitForWindow(Display* display, const std::string& title, milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        if (auto window = FindWindow(display, title)) return window;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool WindowExists(Display* display, const std::string& title) { return FindWindow(display, title).has_value(); }

Geometry WindowGeometry(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return {};
    return {attributes.x, attributes.y, attributes.width, attributes.height};
}

Image Grab(Display* display, Window window) {
    Geometry geometry = WindowGeometry(display, window);
    Image image;
    if (geometry.width <= 0 || geometry.height <= 0) return image;
    XImage* x =
        XGetImage(display, window, 0, 0, unsigned(geometry.width), unsigned(geometry.height), AllPlanes, ZPixmap);
    if (!x) return image;
    image.width = geometry.width;
    image.height = geometry.height;
    image.rgb.resize(size_t(image.width) * image.height * 3);
    int redShift = ShiftOf(x->red_mask);
    int greenShift = ShiftOf(x->green_mask);
    int blueShift = ShiftOf(x->blue_mask);
    uint8_t* out = image.rgb.data();
    bool direct = x->bits_per_pixel == 32 && x->byte_order == LSBFirst;
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(x->data + size_t(y) * x->bytes_per_line);
        for (int px = 0; px < image.width; ++px) {
            unsigned long pixel = direct ? row[px] : XGetPixel(x, px, y);
            *out++ = uint8_t((pixel & x->red_mask) >> redShift);
            *out++ = uint8_t((pixel & x->green_mask) >> greenShift);
            *out++ = uint8_t((pixel & x->blue_mask) >> blueShift);
        }
    }
    XDestroyImage(x);
    return image;
}

void Type(Display* display, Window window, const std::string& keysym, const std::vector<std::string>& modifiers) {
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    for (const std::string& modifier : modifiers) PressKeysym(display, modifier, true);
    PressKeysym(display, keysym, true);
    PressKeysym(display, keysym, false);
    for (const std::string& modifier : modifiers) PressKeysym(display, modifier, false);
    XSync(display, False);
}

void AskToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void Resize(Display* display, Window window, int width, int height) {
    XResizeWindow(display, window, unsigned(width), unsigned(height));
    XSync(display, False);
}

void MoveResize(Display* display, Window window, Geometry geometry) {
    XMoveResizeWindow(display, window, geometry.x, geometry.y, unsigned(geometry.width), unsigned(geometry.height));
    XSync(display, False);
}

// ---- the window manager's side ----

WindowManagerRequests::WindowManagerRequests(Display* connection) : display(connection) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
}

std::optional<bool> WindowManagerRequests::WaitForFullscreenRequest(Window window, milliseconds timeout) {
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    auto deadline = Clock::now() + timeout;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.window != window ||
                event.xclient.message_type != state) {
                continue;
            }
            const long* data = event.xclient.data.l;
            if (Atom(data[1]) == fullscreen || Atom(data[2]) == fullscreen) return data[0] == 1;
        }
        int left = MillisecondsLeft(deadline);
        if (left == 0) return std::nullopt;
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, left);
    }
}

}  // namespace xsession
