// The emulated PC's own frames: every variant is one run of the show on
// the virtual clock through PlayShow, which differs only in the keys typed
// and in where the run stops.
#include "support/reference_frames.h"

#include "platform/emu/emulated_pc.h"
#include "platform/video_modes.h"
#include "show/show.h"
#include "support/harness.h"

namespace test {

namespace {

constexpr uint64_t kNever = ~uint64_t{0};

// The show on `pc` with the keys it was given; `onFrame` sees every frame,
// and the run ends at the first frame end at or after `stopAtNs`.
emu::RunResult PlayShow(emu::EmulatedPc& pc, uint64_t stopAtNs,
                        const std::function<void(const emu::Frame&)>& onFrame) {
    FrameTap tap;
    tap.stopAtNs = stopAtNs;
    tap.now = [&] { return pc.Now(); };
    tap.onFrame = onFrame;
    return pc.Run(RunShow, tap);
}

// The show's first keyboard check and its runs of timer reads.
struct HoldWatcher : emu::BusObserver {
    HoldWatcher(const emu::EmulatedPc& pc, ReferenceRun& run) : pc(pc), run(run) {}
    const emu::EmulatedPc& pc;
    ReferenceRun& run;
    bool inPause = false;
    uint64_t pauseStartNs = 0;

    void Other() {
        if (!inPause) return;
        inPause = false;
        if (pc.Now() - pauseStartNs > run.longestPauseNs) {
            run.longestPauseNs = pc.Now() - pauseStartNs;
            run.longestPauseStartNs = pauseStartNs;
        }
    }
    void Interrupt(uint8_t number, const Registers&) override {
        Other();
        if (number == 0x16 && run.keyWaitNs == 0) run.keyWaitNs = pc.Now();
    }
    void PortWritten(uint16_t, uint8_t) override { Other(); }
    void PortRead(uint16_t, uint8_t) override { Other(); }
    void TimerRead(uint32_t) override {
        if (!inPause) pauseStartNs = pc.Now();
        inPause = true;
    }
};

}  // namespace

emu::Frame FrameAt(uint64_t ns, const emu::MachineConfig& config) {
    emu::EmulatedPc pc(config);
    emu::Frame last;
    PlayShow(pc, ns, [&](const emu::Frame& frame) { last = frame; });
    return last;
}

std::vector<emu::Frame> FramesBetween(uint64_t fromNs, uint64_t toNs) {
    emu::EmulatedPc pc;
    std::vector<emu::Frame> frames;
    PlayShow(pc, toNs, [&](const emu::Frame& frame) {
        if (pc.Now() >= fromNs && (frames.empty() || frame.changed)) frames.push_back(frame);
    });
    return frames;
}

std::vector<emu::Frame> DistinctFramesOfWholeShow(const emu::MachineConfig& config) {
    emu::EmulatedPc pc(config);
    pc.TypeKeyBeforeStart(emu::HostKey::Space);
    std::vector<emu::Frame> frames;
    PlayShow(pc, kNever, [&](const emu::Frame& frame) {
        if (frames.empty() || frames.back().width != frame.width || frames.back().height != frame.height ||
            frames.back().rgb != frame.rgb) {
            frames.push_back(frame);
        }
    });
    return frames;
}

EndOfShow EndWithKeyAt(uint64_t pressNs, emu::HostKey key, emu::KeyModifiers modifiers,
                       const emu::MachineConfig& config) {
    emu::EmulatedPc pc(config);
    pc.TypeKey(pressNs, key, modifiers);
    emu::RunResult result = PlayShow(pc, 60'000 * kMs, {});
    return {result.exited, result.exitCode, result.endNs};
}

ReferenceRun PlayReference(uint64_t keyAtMs, const std::function<void(const emu::Frame&)>& onFrame,
                           std::optional<uint64_t> breakAtMs, const emu::MachineConfig& config) {
    ReferenceRun run;
    emu::EmulatedPc pc(config);
    pc.TypeKey(keyAtMs * kMs, emu::HostKey::Space);
    if (breakAtMs) pc.TypeKey(*breakAtMs * kMs, emu::HostKey::Pause, {.ctrl = true});
    HoldWatcher watcher(pc, run);
    pc.Observe(&watcher);

    uint64_t endNs = kNever;
    auto recorded = [&](const emu::Frame& frame) {
        if (frame.startNs >= endNs) return;  // begun after the program's end
        if (IsPicture(frame)) ++run.pictures;
        if (onFrame) onFrame(frame);
    };
    emu::RunResult result = PlayShow(pc, kNever, recorded);
    run.endNs = result.endNs;
    run.exitCode = result.exitCode;
    pc.Observe(nullptr);

    endNs = result.endNs;
    if (pc.VideoMode() == kMode13h) {
        FrameTap finish;
        finish.onFrame = recorded;
        pc.FinishFrame(finish);
    }
    return run;
}

}  // namespace test
