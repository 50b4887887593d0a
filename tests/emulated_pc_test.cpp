// The emulated PC as the programs drive it: keys at machine times, the
// frames and their change flag, the clock's waits, a display that stops.
#include <gtest/gtest.h>

#include <vector>

#include "platform/emu/beam.h"
#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "support/harness.h"

namespace {

using emu::HostKey;

struct Arrival {
    uint64_t atNs;
    HostKey key;
};

struct KeyLog : emu::BusObserver {
    explicit KeyLog(const emu::EmulatedPc& pc) : pc(pc) {}
    const emu::EmulatedPc& pc;
    std::vector<Arrival> arrivals;
    void KeyArrived(HostKey key, emu::KeyModifiers) override { arrivals.push_back({pc.Now(), key}); }
};

// Frame ends of the show's first second, when nothing but the beam moves.
struct FrameEnds : emu::Display {
    explicit FrameEnds(const emu::EmulatedPc& pc) : pc(pc) {}
    const emu::EmulatedPc& pc;
    std::vector<uint64_t> endsNs;
    uint64_t stopAtNs = 1'000 * test::kMs;
    bool FrameDone(const emu::Frame&) override {
        endsNs.push_back(pc.Now());
        return pc.Now() < stopAtNs;
    }
};

TEST(EmulatedPc, KeysArriveAtTheFirstFrameEndAtOrAfterTheirTimeInTypedOrder) {
    emu::EmulatedPc pc;
    KeyLog log(pc);
    pc.Observe(&log);
    FrameEnds display(pc);
    // Typed out of time order; two for the same moment.
    const uint64_t t = 300 * test::kMs;
    pc.TypeKey(t + 1, HostKey::C);
    pc.TypeKey(t, HostKey::A);
    pc.TypeKey(t, HostKey::B);
    pc.TypeKey(0, HostKey::Z);
    pc.Run(RunShow, display);

    ASSERT_EQ(log.arrivals.size(), 4u);
    auto firstEndAtOrAfter = [&](uint64_t ns) {
        for (uint64_t end : display.endsNs) {
            if (end >= ns) return end;
        }
        return ~uint64_t{0};
    };
    const HostKey order[] = {HostKey::Z, HostKey::A, HostKey::B, HostKey::C};
    const uint64_t due[] = {0, t, t, t + 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.arrivals[i].key, order[i]) << i;
        EXPECT_EQ(log.arrivals[i].atNs, firstEndAtOrAfter(due[i])) << i;
    }
}

TEST(EmulatedPc, AKeyTypedDuringTheRunForAPassedMomentArrivesAtTheNextFrameEnd) {
    emu::EmulatedPc pc;
    KeyLog log(pc);
    pc.Observe(&log);
    struct TypesOnce : FrameEnds {
        using FrameEnds::FrameEnds;
        emu::EmulatedPc* typing = nullptr;
        bool FrameDone(const emu::Frame& frame) override {
            if (endsNs.size() == 10) typing->TypeKey(0, HostKey::Q);
            return FrameEnds::FrameDone(frame);
        }
    } display(pc);
    display.typing = &pc;
    pc.Run(RunShow, display);
    // Typed at the tenth frame end: the keyboard takes it right after the
    // display, at that same frame end.
    ASSERT_EQ(log.arrivals.size(), 1u);
    EXPECT_EQ(log.arrivals[0].atNs, display.endsNs[10]);
}

TEST(EmulatedPc, NoKeyArrivesAfterTheProgramHasEnded) {
    emu::EmulatedPc pc;
    pc.TypeKeyBeforeStart(HostKey::Space);
    emu::NoDisplay display;
    emu::RunResult result = pc.Run(RunShow, display);
    ASSERT_TRUE(result.exited);
    KeyLog log(pc);
    pc.Observe(&log);
    pc.TypeKey(result.endNs, HostKey::Enter);
    pc.FinishFrame(display);
    EXPECT_TRUE(log.arrivals.empty());
}

TEST(EmulatedPc, TheDisplayEndsTheRunAtTheFrameItRefuses) {
    emu::EmulatedPc pc;
    FrameEnds display(pc);
    display.stopAtNs = 500 * test::kMs;
    emu::RunResult result = pc.Run(RunShow, display);
    EXPECT_FALSE(result.exited);
    ASSERT_FALSE(display.endsNs.empty());
    EXPECT_EQ(result.endNs, display.endsNs.back());
    EXPECT_GE(result.endNs, display.stopAtNs);
    EXPECT_LT(result.endNs, display.stopAtNs + emu::kFrameNs + test::kMs);
}

// Over a whole show: a frame whose picture differs from the one before is
// always marked changed, and the held pictures are marked unchanged.
TEST(EmulatedPc, EveryNewPictureIsMarkedChangedAndTheHeldOnesAreNot) {
    emu::EmulatedPc pc;
    pc.TypeKeyBeforeStart(HostKey::Space);
    struct Checker : emu::Display {
        std::vector<uint8_t> last;
        int lastWidth = 0;
        size_t newPictures = 0, unchanged = 0, missed = 0;
        bool FrameDone(const emu::Frame& frame) override {
            bool differs = frame.rgb != last || frame.width != lastWidth;
            newPictures += differs;
            missed += differs && !frame.changed;
            unchanged += !frame.changed;
            last = frame.rgb;
            lastWidth = frame.width;
            return true;
        }
    } checker;
    ASSERT_TRUE(pc.Run(RunShow, checker).exited);
    EXPECT_EQ(checker.missed, 0u) << "of " << checker.newPictures << " new pictures";
    // The black second, the advert hold and the prompt's pauses hold the
    // picture for most of the show's 800-odd frames.
    EXPECT_GT(checker.unchanged, 500u);
}

// The clock is asked to wait at every frame end, in time order, and once
// more at the program's end.
TEST(EmulatedPc, TheClockWaitsAtEveryFrameEndAndAtTheEnd) {
    struct Waits : emu::Clock {
        int starts = 0;
        std::vector<uint64_t> untilNs;
        void Start() override { ++starts; }
        void WaitUntil(uint64_t ns) override { untilNs.push_back(ns); }
    } clock;
    emu::EmulatedPc pc;
    pc.TypeKeyBeforeStart(HostKey::Space);
    FrameEnds display(pc);
    display.stopAtNs = ~uint64_t{0};
    emu::RunResult result = pc.Run(RunShow, display, &clock);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(clock.starts, 1);
    ASSERT_EQ(clock.untilNs.size(), display.endsNs.size() + 1);
    for (size_t i = 0; i < display.endsNs.size(); ++i) EXPECT_EQ(clock.untilNs[i], display.endsNs[i]) << i;
    EXPECT_EQ(clock.untilNs.back(), result.endNs);
}

TEST(EmulatedPc, TheScreenNowShowsThePromptBeforeTheRun) {
    emu::MachineConfig config;
    config.startupScreen = {"C:\\>ZINTHOS"};
    emu::EmulatedPc pc(config);
    emu::Frame screen = pc.ScreenNow();
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 400);
    // The prompt's first glyph lights some pixels of the first cell; the
    // cell after the prompt stays dark.
    auto litIn = [&](int column) {
        int lit = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = column * 8; x < column * 8 + 8; ++x) lit += screen.Pixel(x, y)[0] != 0;
        }
        return lit;
    };
    EXPECT_GT(litIn(0), 0);
    EXPECT_EQ(litIn(12), 0);
}

}  // namespace
