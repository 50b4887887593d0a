#include "emulator_reference.h"

#include "show/show.h"
#include "support/harness.h"

namespace reference {

emu::Frame FrameAt(uint64_t ns) {
    emu::Machine machine;
    emu::ScriptedClock clock;
    clock.stopAtNs = ns;
    machine.clock = &clock;
    test::FrameTap tap;
    emu::Frame last;
    tap.onFrame = [&](const emu::Frame& frame) { last = frame; };
    machine.frameSink = &tap;
    emu::RunProgram(machine, RunShow);
    return last;
}

EndOfShow EndWithKeyAt(uint64_t pressNs, emu::HostKey key, emu::KeyModifiers modifiers) {
    emu::Machine machine;
    emu::ScriptedClock clock;
    clock.presses.push_back({pressNs, key, modifiers});
    clock.stopAtNs = 60'000 * test::kMs;
    machine.clock = &clock;
    emu::RunResult result = emu::RunProgram(machine, RunShow);
    return {result.exited, result.exitCode, result.endNs};
}

std::vector<emu::Frame> DistinctFramesOfWholeShow() {
    emu::Machine machine;
    machine.PressKey(emu::HostKey::Space);
    test::FrameTap tap;
    std::vector<emu::Frame> frames;
    tap.onFrame = [&](const emu::Frame& frame) {
        if (frames.empty() || frames.back().width != frame.width ||
            frames.back().height != frame.height || frames.back().rgb != frame.rgb) {
            frames.push_back(frame);
        }
    };
    machine.frameSink = &tap;
    emu::RunProgram(machine, RunShow);
    return frames;
}

}  // namespace reference
