// Plays the show on the emulated PC in real time without a window, with a
// key typed before the start so that it ends after the exit prompt: what
// the window program costs beyond the show itself is measured against it.
#include "platform/emu/emulated_pc.h"
#include "show/show.h"

int main() {
    emu::EmulatedPc pc;
    emu::RealTimeClock clock;
    emu::NoDisplay display;
    pc.TypeKeyBeforeStart(emu::HostKey::Space);
    emu::RunResult result = pc.Run(RunShow, display, &clock);
    return result.exited ? result.exitCode : 1;
}
