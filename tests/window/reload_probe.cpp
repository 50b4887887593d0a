// Measures, for tools/bench_window.sh, how soon the window program shows
// a saved advert file: the time from the save to the new show's first
// picture on the screen. On a virtual X server of its own, the program
// plays an advert whose hold is white across the window's middle; each
// save (of the same text: every save plays again) is timed until the
// middle turns black, as the machine switched on afresh shows its DOS
// prompt. The saves go in place and by renaming a new file over the
// old, in turn, once the hold is back each time.
//
//   zinthos_reload_probe PROGRAM
//
// Prints key=value lines: reload_ms, the median of the saves, and
// reload_worst_ms.
#include <X11/Xutil.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;

// One line in the top left corner, a white backdrop and a hold of ten
// minutes: the window's middle is white until the show starts again.
constexpr const char* kWhiteHold =
    "[advert]\n"
    "lines = [ { font = \"8x8\", x = 0, y = 0, text = \"X\" } ]\n"
    "[times]\n"
    "black_before_flash_ms = 100\n"
    "advert_hold_ms = 600000\n"
    "[colours]\n"
    "backdrop = [\"#FFFFFF\", \"#FFFFFF\"]\n";
constexpr int kSaves = 6;
constexpr auto kPollInterval = 500us;
constexpr auto kStepTimeout = 10s;

unsigned long MiddlePixel(Display* display, Window window) {
    xsession::Geometry geometry = xsession::WindowGeometry(display, window);
    XImage* image = XGetImage(display, window, geometry.width / 2, geometry.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

bool WaitForMiddle(Display* display, Window window, bool white, xsession::ProgramRun& run) {
    auto deadline = xsession::Clock::now() + kStepTimeout;
    while (xsession::Clock::now() < deadline && run.Running()) {
        if ((MiddlePixel(display, window) == 0xFFFFFF) == white) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

void Save(const std::string& path, bool renamed) {
    const std::string written = renamed ? path + ".new" : path;
    std::ofstream(written, std::ios::binary | std::ios::trunc) << kWhiteHold;
    if (renamed) std::filesystem::rename(written, path);
}

double Ms(xsession::Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

int Measure(const std::string& program) {
    char folder[] = "/tmp/zinthos-reload-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string path = std::string(folder) + "/board.toml";
    Save(path, false);
    int result = 1;
    {
        xsession::VirtualScreen screen(1920, 1080);
        if (!screen.Started()) {
            std::fprintf(stderr, "reload_probe: %s\n", screen.Error().c_str());
            std::filesystem::remove_all(folder);
            return 1;
        }
        Display* display = screen.Connection();
        xsession::ProgramRun run(program, {"--advert", path}, xsession::OnScreen(screen));
        std::optional<Window> window = xsession::WaitForWindow(display, "ZINTHOS BBS", kStepTimeout);
        std::vector<double> reloads;
        for (int save = 0; window && save < kSaves; ++save) {
            // The hold, settled (past the flash, which is white too).
            if (!WaitForMiddle(display, *window, true, run)) break;
            std::this_thread::sleep_for(1500ms);
            auto saved = xsession::Clock::now();
            Save(path, save % 2 == 1);
            if (!WaitForMiddle(display, *window, false, run)) break;
            reloads.push_back(Ms(xsession::Clock::now() - saved));
        }
        if (reloads.size() == size_t(kSaves)) {
            std::sort(reloads.begin(), reloads.end());
            std::printf("reload_ms=%.1f\nreload_worst_ms=%.1f\n", reloads[reloads.size() / 2], reloads.back());
            result = 0;
        } else {
            run.ReadOutput(0ms);
            std::fprintf(stderr, "reload_probe: the window did not play the saved advert: %s\n",
                         run.StandardError().c_str());
        }
        run.Signal(SIGTERM);
        run.Wait(3s);
    }
    std::filesystem::remove_all(folder);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zinthos_reload_probe PROGRAM\n");
        return 2;
    }
    return Measure(argv[1]);
}
