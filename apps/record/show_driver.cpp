#include "show_driver.h"

#include "bus_fan_out.h"
#include "show/show.h"

namespace record {

namespace {

// Hands frames to the recorder until it has enough or the show has ended.
struct RecorderGate : emu::FrameSink {
    explicit RecorderGate(FrameRecorder& recorder) : recorder(recorder) {}

    void FrameDone(const emu::Frame& frame) override {
        ++framesSeen;
        if (frame.startNs >= endNs || satisfied) return;
        if (!recorder.Take(frame)) {
            satisfied = true;
            if (!afterTheEnd) throw emu::RunStopped{};
        }
    }

    FrameRecorder& recorder;
    uint64_t endNs = ~uint64_t{0};
    uint64_t framesSeen = 0;
    bool satisfied = false;
    bool afterTheEnd = false;  // the program has gone: nothing left to stop
};

constexpr uint8_t kMode13h = 0x13;

}  // namespace

ShowRun PlayShow(emu::Machine& machine, const KeyPlan& keys, FrameRecorder& recorder, const ShowHooks& hooks) {
    KeyScriptClock clock(keys);
    clock.onPress = hooks.onPress;
    clock.onFrame = hooks.onFrame;
    clock.stopRequested = [&] {
        return machine.time.now >= kRunLimitNs || (hooks.stopRequested && hooks.stopRequested());
    };
    KeyWaitWatcher watcher(machine, clock);
    BusFanOut buses;
    buses.observers.push_back(&watcher);
    if (hooks.observer) buses.observers.push_back(hooks.observer);
    RecorderGate gate(recorder);
    machine.clock = &clock;
    machine.observer = &buses;
    machine.frameSink = &gate;

    emu::RunResult result = emu::RunProgram(machine, RunShow);
    machine.observer = nullptr;
    ShowRun run;
    run.ended = result.exited;
    run.stoppedByRecorder = gate.satisfied;
    run.exitCode = result.exitCode;
    run.endNs = result.endNs;

    // The frame the beam was scanning at the end: the beam finishes it with
    // the picture the program left.
    gate.endNs = result.endNs;
    if (run.ended && machine.VideoMode() == kMode13h) {
        clock.onPress = nullptr;
        clock.stopRequested = nullptr;
        gate.afterTheEnd = true;
        uint64_t seen = gate.framesSeen;
        while (gate.framesSeen == seen) machine.Idle();
    }
    machine.clock = nullptr;
    machine.frameSink = nullptr;
    return run;
}

}  // namespace record
