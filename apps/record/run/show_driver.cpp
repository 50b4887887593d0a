#include "run/show_driver.h"

#include <vector>

#include "platform/video_modes.h"
#include "run/bus_fan_out.h"

namespace record {

namespace {

// Hands frames to the recorder until it has enough or the show has ended,
// and reports progress and stop requests while the show runs.
struct RecorderDisplay : emu::Display {
    RecorderDisplay(emu::EmulatedPc& pc, FrameRecorder& recorder, const KeyTypist& typist, const ShowHooks& hooks)
        : pc(pc), recorder(recorder), typist(typist), hooks(hooks) {}

    bool FrameDone(const emu::Frame& frame) override {
        if (frame.startNs < endNs && !satisfied && !recorder.Take(frame)) {
            satisfied = true;
            if (!afterTheEnd) return false;
        }
        if (afterTheEnd) return true;
        if (hooks.onFrame) hooks.onFrame(pc.Now(), typist.KeyDueNs());
        return pc.Now() < kRunLimitNs && !(hooks.stopRequested && hooks.stopRequested());
    }

    emu::EmulatedPc& pc;
    FrameRecorder& recorder;
    const KeyTypist& typist;
    const ShowHooks& hooks;
    uint64_t endNs = ~uint64_t{0};
    bool satisfied = false;
    bool afterTheEnd = false;  // the program has gone: nothing left to stop
};

}  // namespace

ShowRun PlayShow(emu::EmulatedPc& pc, const KeyPlan& keys, FrameRecorder& recorder, const ShowHooks& hooks) {
    KeyTypist typist(pc, keys);
    BusFanOut buses;
    buses.observers.push_back(&typist);
    if (hooks.observer) buses.observers.push_back(hooks.observer);
    pc.Observe(&buses);
    RecorderDisplay display(pc, recorder, typist, hooks);

    emu::RunResult result = pc.RunShow(display);
    pc.Observe(nullptr);
    ShowRun run;
    run.ended = result.exited;
    run.stoppedByRecorder = display.satisfied;
    run.exitCode = result.exitCode;
    run.endNs = result.endNs;

    // The frame the beam was scanning at the end: the beam finishes it with
    // the picture the program left.
    display.endNs = result.endNs;
    display.afterTheEnd = true;
    if (run.ended && pc.VideoMode() == kMode13h) pc.FinishFrame(display);
    return run;
}

}  // namespace record
