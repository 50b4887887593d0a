// The show recorded once for every caller, against the emulated PC run
// afresh with the key typed at the same moment: the same pictures at the
// same times, the same end and exit code, for a key pressed long before
// the prompt, just before it, at it, and Ctrl-C and Ctrl-Break typed on
// the PC's own keyboard.
#include <gtest/gtest.h>

#include "platform/emu/emulated_pc.h"
#include "service/recorded_show.h"
#include "support/machine_time.h"

namespace {

using term::EndingKey;

struct Press {
    const char* name;
    emu::HostKey key;
    emu::KeyModifiers modifiers;
    EndingKey ending;
    int64_t fromWaitMs;  // when, against the prompt's wait
};

struct DirectRun {
    std::vector<term::ShownPicture> pictures;
    emu::RunResult result;
    uint64_t originNs = 0;
};

// The PC run with the key, its pictures taken as a caller's screen takes
// them: each frame that differs from the last one taken.
DirectRun RunWithKey(const Press& press, uint64_t atNs) {
    struct Taker : emu::Display {
        DirectRun& run;
        std::vector<uint8_t> last;
        explicit Taker(DirectRun& run) : run(run) {}
        bool FrameDone(const emu::Frame& frame) override {
            if (frame.changed && frame.rgb != last) {
                last = frame.rgb;
                run.pictures.push_back({frame.endNs - run.originNs, std::make_shared<emu::Frame>(frame)});
            }
            return true;
        }
    };
    DirectRun run;
    emu::EmulatedPc pc;
    run.originNs = pc.Now();
    pc.TypeKey(run.originNs + atNs, press.key, press.modifiers);
    Taker taker(run);
    run.result = pc.RunShow(taker);
    return run;
}

TEST(RecordedShow, EndsAsThePcDoesWithTheKeyTypedThen) {
    const term::RecordedShow show;
    ASSERT_GT(show.KeyWaitNs(), 10'000 * test::kMs);
    ASSERT_FALSE(show.Opening().empty());
    constexpr emu::KeyModifiers kCtrl{.ctrl = true};
    const Press presses[] = {
        {"a key at the start", emu::HostKey::Space, {}, EndingKey::Ordinary, -11'000},
        {"a key just before the prompt", emu::HostKey::X, {}, EndingKey::Ordinary, -10},
        {"a key at the prompt", emu::HostKey::Enter, {}, EndingKey::Ordinary, 5},
        {"a key long at the prompt", emu::HostKey::A, {}, EndingKey::Ordinary, 2'517},
        {"Ctrl-C before the prompt", emu::HostKey::C, kCtrl, EndingKey::Ordinary, -3'000},
        {"Ctrl-C at the prompt", emu::HostKey::C, kCtrl, EndingKey::Ordinary, 700},
        {"Ctrl-Break before the prompt", emu::HostKey::Pause, kCtrl, EndingKey::CtrlBreak, -6'000},
        {"Ctrl-Break at the prompt", emu::HostKey::Pause, kCtrl, EndingKey::CtrlBreak, 1'234},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        uint64_t atNs = uint64_t(int64_t(show.KeyWaitNs()) + press.fromWaitMs * int64_t(test::kMs));
        DirectRun direct = RunWithKey(press, atNs);
        ASSERT_TRUE(direct.result.exited);
        term::ShowEnding ending = show.EndingFor(press.ending, atNs);
        EXPECT_EQ(ending.endNs, direct.result.endNs - direct.originNs);
        EXPECT_EQ(ending.exitCode, direct.result.exitCode);
        std::vector<term::ShownPicture> played;
        for (const term::ShownPicture& picture : show.Opening()) {
            if (picture.atNs <= ending.openingUntilNs) played.push_back(picture);
        }
        played.insert(played.end(), ending.pictures.begin(), ending.pictures.end());
        ASSERT_EQ(played.size(), direct.pictures.size());
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].atNs, direct.pictures[i].atNs) << "picture " << i;
            ASSERT_EQ(played[i].frame->rgb, direct.pictures[i].frame->rgb) << "picture " << i;
        }
    }
}

}  // namespace
