#include "reference_show.h"

#include "scripted_clock.h"
#include "show/show.h"

namespace test {

namespace {

// The show's first keyboard check and its runs of timer reads.
struct Watcher : emu::BusObserver {
    explicit Watcher(emu::Machine& m) : machine(m) {}
    emu::Machine& machine;
    ReferenceRun* run = nullptr;
    bool inPause = false;
    uint64_t pauseStartNs = 0;

    void Other() {
        if (!inPause) return;
        inPause = false;
        if (machine.time.now - pauseStartNs > run->longestPauseNs) {
            run->longestPauseNs = machine.time.now - pauseStartNs;
            run->longestPauseStartNs = pauseStartNs;
        }
    }
    void Interrupt(uint8_t number, const Registers&) override {
        Other();
        if (number == 0x16 && run->keyWaitNs == 0) run->keyWaitNs = machine.time.now;
    }
    void PortWritten(uint16_t, uint8_t) override { Other(); }
    void PortRead(uint16_t, uint8_t) override { Other(); }
    void TimerRead(uint32_t) override {
        if (!inPause) pauseStartNs = machine.time.now;
        inPause = true;
    }
};

struct Tap : emu::FrameSink {
    std::function<void(const emu::Frame&)> onFrame;
    uint64_t endNs = ~uint64_t{0};
    uint64_t seen = 0;
    ReferenceRun* run = nullptr;
    void FrameDone(const emu::Frame& frame) override {
        ++seen;
        if (frame.startNs >= endNs) return;
        if (IsPicture(frame)) ++run->pictures;
        if (onFrame) onFrame(frame);
    }
};

}  // namespace

ReferenceRun PlayReference(uint64_t keyAtMs, const std::function<void(const emu::Frame&)>& onFrame,
                           std::optional<uint64_t> breakAtMs) {
    ReferenceRun run;
    emu::Machine machine;
    emu::ScriptedClock clock;
    clock.presses.push_back({keyAtMs * kMs, emu::HostKey::Space, {}});
    if (breakAtMs) {
        emu::KeyModifiers ctrl;
        ctrl.ctrl = true;
        clock.presses.push_back({*breakAtMs * kMs, emu::HostKey::Pause, ctrl});
        if (clock.presses[1].atNs < clock.presses[0].atNs) std::swap(clock.presses[0], clock.presses[1]);
    }
    machine.clock = &clock;
    Watcher watcher(machine);
    watcher.run = &run;
    machine.observer = &watcher;
    Tap tap;
    tap.onFrame = onFrame;
    tap.run = &run;
    machine.frameSink = &tap;

    emu::RunResult result = emu::RunProgram(machine, RunShow);
    run.endNs = result.endNs;
    run.exitCode = result.exitCode;
    machine.observer = nullptr;
    tap.endNs = result.endNs;
    if (machine.VideoMode() == 0x13) {
        uint64_t seen = tap.seen;
        while (tap.seen == seen) machine.Idle();
    }
    return run;
}

}  // namespace test
