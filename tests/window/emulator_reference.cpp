#include "emulator_reference.h"

#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "support/harness.h"

namespace reference {

EndOfShow EndWithKeyAt(uint64_t pressNs, emu::HostKey key, emu::KeyModifiers modifiers) {
    emu::EmulatedPc pc;
    pc.TypeKey(pressNs, key, modifiers);
    test::FrameTap tap;
    tap.stopAtNs = 60'000 * test::kMs;
    tap.now = [&] { return pc.Now(); };
    emu::RunResult result = pc.Run(RunShow, tap);
    return {result.exited, result.exitCode, result.endNs};
}

std::vector<emu::Frame> DistinctFramesOfWholeShow() {
    emu::EmulatedPc pc;
    pc.TypeKeyBeforeStart(emu::HostKey::Space);
    test::FrameTap tap;
    std::vector<emu::Frame> frames;
    tap.onFrame = [&](const emu::Frame& frame) {
        if (frames.empty() || frames.back().width != frame.width ||
            frames.back().height != frame.height || frames.back().rgb != frame.rgb) {
            frames.push_back(frame);
        }
    };
    pc.Run(RunShow, tap);
    return frames;
}

}  // namespace reference
