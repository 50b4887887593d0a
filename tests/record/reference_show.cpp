#include "reference_show.h"

#include "platform/emu/emulated_pc.h"
#include "show/show.h"

namespace test {

namespace {

// The show's first keyboard check and its runs of timer reads.
struct Watcher : emu::BusObserver {
    explicit Watcher(const emu::EmulatedPc& pc) : pc(pc) {}
    const emu::EmulatedPc& pc;
    ReferenceRun* run = nullptr;
    bool inPause = false;
    uint64_t pauseStartNs = 0;

    void Other() {
        if (!inPause) return;
        inPause = false;
        if (pc.Now() - pauseStartNs > run->longestPauseNs) {
            run->longestPauseNs = pc.Now() - pauseStartNs;
            run->longestPauseStartNs = pauseStartNs;
        }
    }
    void Interrupt(uint8_t number, const Registers&) override {
        Other();
        if (number == 0x16 && run->keyWaitNs == 0) run->keyWaitNs = pc.Now();
    }
    void PortWritten(uint16_t, uint8_t) override { Other(); }
    void PortRead(uint16_t, uint8_t) override { Other(); }
    void TimerRead(uint32_t) override {
        if (!inPause) pauseStartNs = pc.Now();
        inPause = true;
    }
};

struct Tap : emu::Display {
    std::function<void(const emu::Frame&)> onFrame;
    uint64_t endNs = ~uint64_t{0};
    ReferenceRun* run = nullptr;
    bool FrameDone(const emu::Frame& frame) override {
        if (frame.startNs >= endNs) return true;
        if (IsPicture(frame)) ++run->pictures;
        if (onFrame) onFrame(frame);
        return true;
    }
};

}  // namespace

ReferenceRun PlayReference(uint64_t keyAtMs, const std::function<void(const emu::Frame&)>& onFrame,
                           std::optional<uint64_t> breakAtMs) {
    ReferenceRun run;
    emu::EmulatedPc pc;
    pc.TypeKey(keyAtMs * kMs, emu::HostKey::Space);
    if (breakAtMs) pc.TypeKey(*breakAtMs * kMs, emu::HostKey::Pause, {.ctrl = true});
    Watcher watcher(pc);
    watcher.run = &run;
    pc.Observe(&watcher);
    Tap tap;
    tap.onFrame = onFrame;
    tap.run = &run;

    emu::RunResult result = pc.Run(RunShow, tap);
    run.endNs = result.endNs;
    run.exitCode = result.exitCode;
    pc.Observe(nullptr);
    tap.endNs = result.endNs;
    if (pc.VideoMode() == kMode13h) pc.FinishFrame(tap);
    return run;
}

}  // namespace test
