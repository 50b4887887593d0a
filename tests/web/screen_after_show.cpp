// Prints, as a binary PPM, the screen the show leaves behind when a key was
// typed before it started: what a program shows once the show has ended.
// For the web page's test, which has no recorder frame after the end.
#include <cstdio>

#include "platform/emu/emulated_pc.h"
#include "show/show.h"

namespace {
struct NoDisplay : emu::Display {
    bool FrameDone(const emu::Frame&) override { return true; }
};
}  // namespace

int main() {
    emu::EmulatedPc pc;
    NoDisplay display;
    pc.TypeKeyBeforeStart(emu::HostKey::Space);
    emu::RunResult result = pc.Run(RunShow, display);
    if (!result.exited) return 1;
    emu::Frame screen = pc.ScreenNow();
    std::printf("P6\n%d %d\n255\n", screen.width, screen.height);
    std::fwrite(screen.rgb.data(), 1, screen.rgb.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
