#include "service/recorded_show.h"

#include "platform/emu/emulated_pc.h"
#include "platform/interrupts.h"

namespace term {

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr emu::KeyModifiers kCtrl{.ctrl = true};
// The recorded run's key at the prompt comes this many frames into the
// wait; any frame end would do.
constexpr uint64_t kPromptKeyFrames = 3;
// A show that has not looked at the keyboard by then is not this show.
constexpr uint64_t kLongestOpeningNs = 600 * kNsPerSecond;

// The frame as a picture is made of it: the rows' change marks and the
// packed pixels are of no use once the frame is kept.
std::shared_ptr<const emu::Frame> Kept(const emu::Frame& frame) {
    auto kept = std::make_shared<emu::Frame>(frame);
    kept->pixels = {};
    kept->rowChanged = {};
    return kept;
}

// Takes the pictures of a run as a caller's screen would get them: each
// frame whose picture differs from the last one taken. Stops the run at
// the first frame end past `stopAfterWaitFrames` frames of the key wait,
// when asked to stop there.
struct PictureTaker : emu::Display, emu::BusObserver {
    emu::EmulatedPc& pc;
    std::vector<ShownPicture> pictures;
    std::vector<uint8_t> last;
    uint64_t originNs = 0;
    uint64_t keyWaitNs = 0;
    bool waiting = false;
    bool stopAtWait = false;
    uint64_t lastFrameEndBeforeWait = 0;

    explicit PictureTaker(emu::EmulatedPc& pc) : pc(pc), originNs(pc.Now()) {}

    void Interrupt(uint8_t number, const Registers&) override {
        if (waiting || number != kKeyboardBiosInterrupt) return;
        waiting = true;
        keyWaitNs = pc.Now() - originNs;
    }
    // The opening, when this run is one of its endings: its pictures are
    // counted while the run shows them too, and only those after kept.
    const std::vector<ShownPicture>* opening = nullptr;
    size_t shared = 0;
    bool diverged = false;

    bool FrameDone(const emu::Frame& frame) override {
        if (!waiting) lastFrameEndBeforeWait = frame.endNs - originNs;
        if (frame.changed && frame.rgb != last) {
            last = frame.rgb;
            uint64_t atNs = frame.endNs - originNs;
            if (opening && !diverged && shared < opening->size() && (*opening)[shared].atNs == atNs &&
                (*opening)[shared].frame->rgb == frame.rgb) {
                ++shared;
            } else {
                diverged = true;
                pictures.push_back({atNs, Kept(frame)});
            }
        }
        if (stopAtWait && waiting) return false;
        return frame.endNs - originNs < kLongestOpeningNs;
    }
};

}  // namespace

RecordedShow::RecordedShow(const emu::AdvertData& advert) {
    emu::MachineConfig config;
    config.advert = advert;
    emu::EmulatedPc pc(config);
    PictureTaker taker(pc);
    taker.stopAtWait = true;
    pc.Observe(&taker);
    pc.RunShow(taker);
    pc.Observe(nullptr);
    opening = std::move(taker.pictures);
    keyWaitNs = taker.keyWaitNs;
    lastFrameEndBeforeWait = taker.lastFrameEndBeforeWait;
    originNs = taker.originNs;
    endings[int(EndingKey::Ordinary)] = RecordEnding(EndingKey::Ordinary, advert);
    endings[int(EndingKey::CtrlBreak)] = RecordEnding(EndingKey::CtrlBreak, advert);
}

uint64_t RecordedShow::FrameEndAtOrAfter(uint64_t ns) const {
    return emu::EmulatedPc::FrameEndAtOrAfter(originNs + ns) - originNs;
}

RecordedShow::RecordedEnding RecordedShow::RecordEnding(EndingKey key, const emu::AdvertData& advert) const {
    // What the run shares with the opening is the opening's: only what
    // the key did is the ending's, its times after `after`.
    auto play = [&](uint64_t pressNs, uint64_t after) {
        emu::MachineConfig config;
        config.advert = advert;
        emu::EmulatedPc pc(config);
        PictureTaker taker(pc);
        taker.opening = &opening;
        if (key == EndingKey::CtrlBreak) {
            pc.TypeKey(taker.originNs + pressNs, emu::HostKey::Pause, kCtrl);
        } else {
            pc.TypeKey(taker.originNs + pressNs, emu::HostKey::Space);
        }
        emu::RunResult result = pc.RunShow(taker);
        ShowEnding ending;
        ending.openingUntilNs = taker.shared > 0 ? opening[taker.shared - 1].atNs : 0;
        for (ShownPicture& picture : taker.pictures) {
            ending.pictures.push_back({picture.atNs - after, std::move(picture.frame)});
        }
        ending.endNs = result.endNs - taker.originNs - after;
        ending.exitCode = result.exitCode;
        return ending;
    };
    RecordedEnding recorded;
    recorded.early = play(0, 0);
    recorded.promptKeyNs = FrameEndAtOrAfter(lastFrameEndBeforeWait + 1);
    for (uint64_t i = 1; i < kPromptKeyFrames; ++i)
        recorded.promptKeyNs = FrameEndAtOrAfter(recorded.promptKeyNs + 1);
    recorded.atPrompt = play(recorded.promptKeyNs, recorded.promptKeyNs);
    return recorded;
}

ShowEnding RecordedShow::EndingFor(EndingKey key, uint64_t pressNs) const {
    const RecordedEnding& recorded = endings[int(key)];
    uint64_t arrives = FrameEndAtOrAfter(pressNs);
    if (arrives <= lastFrameEndBeforeWait) return recorded.early;
    ShowEnding ending = recorded.atPrompt;
    ending.openingUntilNs = arrives;
    for (ShownPicture& picture : ending.pictures) picture.atNs += arrives;
    ending.endNs += arrives;
    return ending;
}

}  // namespace term
