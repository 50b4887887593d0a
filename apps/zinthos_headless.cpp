// Plays the show on the emulated PC in real time without a window, with a
// key typed before the start so that it ends after the exit prompt.
#include <cstdio>

#include "machine.h"
#include "show/show.h"

int main() {
    emu::Machine machine;
    emu::RealTimeClock clock;
    machine.clock = &clock;
    // A key typed before the start: the show plays to its end and stops.
    machine.PressKey(emu::HostKey::Space);
    emu::RunResult result = emu::RunProgram(machine, RunShow);
    return result.exited ? result.exitCode : 1;
}
