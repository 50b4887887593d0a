// Measures the window program from the outside, on a virtual X server of
// its own, for tools/bench_window.sh: a whole show with a key typed as
// soon as the window shows its first frame (the show reads no key before
// its prompt, so that is as good as one typed before the start).
//
//   zinthos_window_probe PROGRAM [COMPANION [ARGUMENT...]]
//
// One run, as key=value lines: milliseconds from the start to the first
// frame and to the exit, the program's CPU time, its peak resident
// memory, the X server's CPU time over the run. A show that exits with
// an error is a failed run.
//
// A COMPANION runs next on the same virtual screen (DISPLAY set), to its
// end: another player of the show, for comparison. Its figures follow
// with the prefix companion_: wall and CPU time (with its children's),
// peak resident memory, the X server's CPU time meanwhile.
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 500us;
constexpr auto kRunTimeout = 60s;

double Ms(xsession::Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// CPU time a process has used so far (Linux /proc), in milliseconds.
double ProcessCpuMs(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name (which may hold spaces) in brackets.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Whether any pixel of the window's top left corner is lit: the start-up
// screen's "C:\>" is the first thing the program shows there.
bool CornerLit(Display* display, Window window) {
    XImage* image = XGetImage(display, window, 0, 0, 64, 40, AllPlanes, ZPixmap);
    if (!image) return false;
    bool lit = false;
    for (int y = 0; y < image->height && !lit; ++y) {
        for (int x = 0; x < image->width && !lit; ++x) lit = XGetPixel(image, x, y) != 0;
    }
    XDestroyImage(image);
    return lit;
}

// CPU time all of a running process's threads have used so far, to the
// nanosecond (the scheduler's figures; /proc/PID/stat counts whole ticks).
double ThreadsCpuMs(int pid) {
    double ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpuNs = 0;
        if (schedstat >> onCpuNs) ns += onCpuNs;
    }
    return ns / 1e6;
}

constexpr auto kCompanionTimeout = 180s;

// The companion's run on `screen`, after the program's.
int MeasureCompanion(xsession::VirtualScreen& screen, const std::vector<std::string>& command) {
    double serverCpuBefore = ProcessCpuMs(screen.ServerPid());
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    xsession::ProgramRun run(command[0], arguments, {{"DISPLAY", screen.Name()}, {"WAYLAND_DISPLAY", ""}});
    xsession::ExitStatus status = run.Wait(kCompanionTimeout);
    if (!status.exited || status.code != 0) {
        std::fprintf(stderr, "window_probe: the companion %s failed: %s%s\n", command[0].c_str(),
                     run.StandardOutput().c_str(), run.StandardError().c_str());
        return 1;
    }
    std::printf(
        "companion_wall_ms=%.1f\ncompanion_cpu_ms=%.1f\ncompanion_peak_rss_kb=%ld\n"
        "companion_xserver_cpu_ms=%.1f\n",
        Ms(status.at - run.Started()), status.cpuMs, status.peakResidentKb,
        ProcessCpuMs(screen.ServerPid()) - serverCpuBefore);
    return 0;
}

int MeasureOneRun(const std::string& program, const std::vector<std::string>& companion) {
    xsession::VirtualScreen screen(1920, 1080);
    if (!screen.Started()) {
        std::fprintf(stderr, "window_probe: %s\n", screen.Error().c_str());
        return 1;
    }
    Display* display = screen.Connection();
    double serverCpuBefore = ProcessCpuMs(screen.ServerPid());
    xsession::ProgramRun run(program, {}, {{"DISPLAY", screen.Name()}, {"WAYLAND_DISPLAY", ""}});
    auto start = run.Started();

    std::optional<Window> window;
    while (!window && run.Running() && xsession::Clock::now() - start < 10s) {
        window = xsession::WaitForWindow(display, "ZINTHOS BBS", 0ms);
        if (!window) std::this_thread::sleep_for(kPollInterval);
    }
    if (!window) {
        std::fprintf(stderr, "window_probe: no window: %s\n", run.StandardError().c_str());
        return 1;
    }
    while (!CornerLit(display, *window) && run.Running()) std::this_thread::sleep_for(kPollInterval);
    double firstFrameMs = Ms(xsession::Clock::now() - start);
    double firstFrameCpuMs = ThreadsCpuMs(run.Pid());
    xsession::Type(display, *window, "space");

    xsession::ExitStatus status = run.Wait(kRunTimeout);
    if (!status.exited) {
        std::fprintf(stderr, "window_probe: the show did not end\n");
        return 1;
    }
    if (status.code != 0) {
        std::fprintf(stderr, "window_probe: the program exited with code %d\n", status.code);
        return 1;
    }
    double wallMs = Ms(status.at - start);
    double serverCpuMs = ProcessCpuMs(screen.ServerPid()) - serverCpuBefore;
    std::printf(
        "first_frame_ms=%.1f\nfirst_frame_cpu_ms=%.1f\nexit_ms=%.1f\ncpu_ms=%.1f\npeak_rss_kb=%ld\n"
        "xserver_cpu_ms=%.1f\n",
        firstFrameMs, firstFrameCpuMs, wallMs, status.cpuMs, status.peakResidentKb, serverCpuMs);
    int result = companion.empty() ? 0 : MeasureCompanion(screen, companion);
    std::fflush(stdout);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zinthos_window_probe PROGRAM [COMPANION [ARGUMENT...]]\n");
        return 2;
    }
    return MeasureOneRun(argv[1], std::vector<std::string>(argv + 2, argv + argc));
}
