// The emulated PC as the programs drive it: keys at machine times, the
// frames and their change flag, the clock's waits, a display that stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/emu/emulated_pc.h"
#include "platform/emu/vga/beam.h"
#include "show/show.h"
#include "support/harness.h"
#include "support/picture_hash.h"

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

// Every frame end as the display saw it.
struct FrameLog : emu::Display {
    struct Seen {
        uint64_t number, endNs;
        bool changed;
        uint64_t hash;
    };
    std::vector<Seen> frames;
    size_t mostFrames = 5000;  // a run that never ends fails instead of hanging
    bool FrameDone(const emu::Frame& frame) override {
        std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(frame.pixels.data()),
                                   reinterpret_cast<const uint8_t*>(frame.pixels.data() + frame.pixels.size()));
        frames.push_back({frame.number, frame.endNs, frame.changed, test::HashBytes(bytes)});
        return frames.size() < mostFrames;
    }
};

// The times the program asked the keyboard BIOS for a key.
struct KeyboardLooks : emu::BusObserver {
    explicit KeyboardLooks(const emu::EmulatedPc& pc) : pc(pc) {}
    const emu::EmulatedPc& pc;
    std::vector<uint64_t> atNs;
    void Interrupt(uint8_t number, const Registers&) override {
        if (number == 0x16) atNs.push_back(pc.Now());
    }
};

// Over a whole show, the clock is asked to wait, in time order, at every
// frame end with a new picture, at the last frame end before each look at
// the keyboard, and at the program's end; through the held pictures the
// machine runs ahead.
TEST(EmulatedPc, TheClockWaitsForNewPicturesKeyboardLooksAndTheEnd) {
    struct Waits : emu::Clock {
        int starts = 0;
        std::vector<uint64_t> untilNs;
        void Start() override { ++starts; }
        void WaitUntil(uint64_t ns) override { untilNs.push_back(ns); }
    } clock;
    emu::EmulatedPc pc;
    pc.TypeKeyBeforeStart(HostKey::Space);
    KeyboardLooks looks(pc);
    pc.Observe(&looks);
    FrameLog display;
    emu::RunResult result = pc.Run(RunShow, display, &clock);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(clock.starts, 1);
    ASSERT_FALSE(clock.untilNs.empty());
    EXPECT_TRUE(std::is_sorted(clock.untilNs.begin(), clock.untilNs.end()));
    EXPECT_EQ(clock.untilNs.back(), result.endNs);
    auto waitedFor = [&](uint64_t ns) { return std::binary_search(clock.untilNs.begin(), clock.untilNs.end(), ns); };
    size_t heldFrames = 0, heldWaits = 0;
    for (const FrameLog::Seen& frame : display.frames) {
        if (frame.changed) {
            EXPECT_TRUE(waitedFor(frame.endNs)) << "new picture in frame " << frame.number;
        } else {
            ++heldFrames;
            heldWaits += waitedFor(frame.endNs);
        }
    }
    ASSERT_FALSE(looks.atNs.empty());
    for (uint64_t lookNs : looks.atNs) {
        uint64_t lastEnd = 0;
        for (const FrameLog::Seen& frame : display.frames) {
            if (frame.endNs <= lookNs) lastEnd = frame.endNs;
        }
        EXPECT_TRUE(waitedFor(lastEnd)) << "keyboard look at " << lookNs;
    }
    // Most of the show's 800-odd frames hold a picture.
    EXPECT_GT(heldFrames, 500u);
    EXPECT_LT(heldWaits * 10, heldFrames);
}

// A wall clock for tests: time passes only while the machine waits, and
// the keys of a script are typed as the host would type them, from its
// own thread at their wall moment: while the machine waits, or while it
// runs ahead of wall time.
struct ScriptedWall : emu::Clock, FrameLog {
    ScriptedWall(emu::EmulatedPc& pc, std::vector<emu::TimedKeyPress> script) : pc(pc), script(std::move(script)) {}
    emu::EmulatedPc& pc;
    std::vector<emu::TimedKeyPress> script;
    size_t typed = 0;
    uint64_t wallNs = 0;
    void TypeDue() {
        while (typed < script.size() && script[typed].atNs <= wallNs) {
            pc.TypeKeyNow(script[typed].key, script[typed].modifiers);
            ++typed;
        }
    }
    void WaitUntil(uint64_t ns) override {
        EXPECT_GE(ns, wallNs) << "wall time runs backwards";
        wallNs = std::max(wallNs, ns);
        TypeDue();
    }
    bool FrameDone(const emu::Frame& frame) override {
        TypeDue();
        return FrameLog::FrameDone(frame);
    }
};

// Keys typed on a wall clock while the machine runs ahead through held
// pictures reach the program just as they would if the machine had waited
// at every frame end: there each arrives at the first frame end at or
// after its moment, which is what TypeKey does on a virtual run. The
// program shows the same frames and ends at the same moment.
TEST(EmulatedPc, KeysTypedNowReachTheProgramAsIfTheMachineWaitedAtEveryFrameEnd) {
    const struct {
        const char* name;
        std::vector<emu::TimedKeyPress> script;
    } cases[] = {
        {"a key in the black second", {{500 * test::kMs, HostKey::Space, {}}}},
        {"Ctrl-Break in the advert hold", {{4'000 * test::kMs, HostKey::Pause, {.ctrl = true}}}},
        {"a key long after the prompt", {{15'000 * test::kMs, HostKey::Enter, {}}}},
        {"Ctrl-Break at the prompt", {{14'000 * test::kMs, HostKey::Pause, {.ctrl = true}}}},
        {"an extended key, then another",
         {{13'000 * test::kMs, HostKey::F1, {}}, {13'000 * test::kMs + 1, HostKey::Space, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emu::EmulatedPc reference;
        for (const emu::TimedKeyPress& press : c.script) reference.TypeKey(press.atNs, press.key, press.modifiers);
        FrameLog expected;
        emu::RunResult expectedResult = reference.Run(RunShow, expected);
        ASSERT_TRUE(expectedResult.exited);

        emu::EmulatedPc pc;
        ScriptedWall wall(pc, c.script);
        emu::RunResult result = pc.Run(RunShow, wall, &wall);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.exitCode, expectedResult.exitCode);
        EXPECT_EQ(result.endNs, expectedResult.endNs);
        ASSERT_EQ(wall.frames.size(), expected.frames.size());
        for (size_t i = 0; i < expected.frames.size(); ++i) {
            EXPECT_EQ(wall.frames[i].endNs, expected.frames[i].endNs) << i;
            EXPECT_EQ(wall.frames[i].hash, expected.frames[i].hash) << "frame " << i;
        }
    }
}

// A flood of keys typed now costs the machine a bounded inbox: past it the
// host is told each key is lost, and once the machine has taken the inbox
// (at the next frame end) there is room again.
TEST(EmulatedPc, KeysTypedNowBeyondTheInboxAreLostAndSaidToBe) {
    emu::EmulatedPc pc;
    for (size_t i = 0; i < emu::KeyQueue::kInboxPresses; ++i) ASSERT_TRUE(pc.TypeKeyNow(HostKey::A)) << i;
    EXPECT_FALSE(pc.TypeKeyNow(HostKey::Pause, {.ctrl = true}));
    FrameEnds display(pc);
    display.stopAtNs = 2 * emu::kFrameNs;  // past the first frame end
    pc.Run(RunShow, display);
    EXPECT_TRUE(pc.TypeKeyNow(HostKey::Pause, {.ctrl = true}));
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
