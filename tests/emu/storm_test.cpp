// Storms and soaks on the virtual clock: a keyboard hammered all through
// the show, Ctrl-Break in every scene, and a hundred shows in one process.
// Each compares what the program did on the machine's buses and what the
// beam showed with a quiet run.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <sstream>

#include "platform/emu/emulated_pc.h"
#include "platform/emu/keyboard/keymap.h"
#include "show/show.h"
#include "support/harness.h"
#include "support/picture_hash.h"

namespace {

using emu::HostKey;
using emu::KeyModifiers;

constexpr uint8_t kKeyboardBios = 0x16;
constexpr uint8_t kTakeKeystroke = 0x00;  // interrupt 16h AH=00h: wait for a keystroke, take it

// One thing the program did on a bus, at a machine time.
struct BusEvent {
    enum Kind : uint8_t { Interrupt, InterruptDone, PortWrite, PortRead, TimerRead };
    Kind kind;
    uint8_t number;  // interrupt
    uint16_t port;
    uint8_t value;   // port value
    uint32_t count;  // timer count
    Registers regs;  // interrupt: before the call, or after it
    uint64_t atNs;

    bool operator==(const BusEvent& other) const {
        return kind == other.kind && number == other.number && port == other.port && value == other.value &&
               count == other.count && atNs == other.atNs && std::memcmp(&regs, &other.regs, sizeof regs) == 0;
    }
};

std::ostream& operator<<(std::ostream& out, const BusEvent& e) {
    static const char* const kKinds[] = {"int", "int done", "out", "in", "timer"};
    out << kKinds[e.kind] << " at " << e.atNs << " ns";
    if (e.kind == BusEvent::Interrupt || e.kind == BusEvent::InterruptDone) {
        out << std::hex << " " << int(e.number) << "h ax=" << e.regs.ax << " bx=" << e.regs.bx << " cx=" << e.regs.cx
            << " dx=" << e.regs.dx << " flags=" << e.regs.flags << std::dec;
    } else if (e.kind == BusEvent::TimerRead) {
        out << " count " << e.count;
    } else {
        out << std::hex << " port " << e.port << " value " << int(e.value) << std::dec;
    }
    return out;
}

// A frame reduced to a few words: enough to tell any two pictures apart.
struct FrameDigest {
    uint64_t number;
    uint64_t startNs;
    uint8_t mode;
    uint64_t pictureHash;
    bool operator==(const FrameDigest& other) const {
        return number == other.number && startNs == other.startNs && mode == other.mode &&
               pictureHash == other.pictureHash;
    }
};

std::ostream& operator<<(std::ostream& out, const FrameDigest& d) {
    return out << "frame " << d.number << " at " << d.startNs << " ns, mode " << int(d.mode) << ", picture "
               << std::hex << d.pictureHash << std::dec;
}

// Everything the program does on the buses and every frame the beam sends.
struct ShowRecord : emu::BusObserver, emu::Display {
    explicit ShowRecord(const emu::EmulatedPc& pc) : pc(pc) {}
    const emu::EmulatedPc& pc;
    uint64_t stopAtNs = ~uint64_t{0};
    std::vector<BusEvent> events;
    std::vector<FrameDigest> frames;
    bool keepEvents = true;
    uint8_t keyboardFunction = 0;  // AH of the latest keyboard BIOS call

    void Add(BusEvent::Kind kind, uint8_t number, uint16_t port, uint8_t value, uint32_t count,
             const Registers& regs) {
        if (keepEvents) events.push_back({kind, number, port, value, count, regs, pc.Now()});
    }
    void Interrupt(uint8_t number, const Registers& before) override {
        if (number == kKeyboardBios) keyboardFunction = uint8_t(before.ax >> 8);
        Add(BusEvent::Interrupt, number, 0, 0, 0, before);
    }
    void InterruptDone(uint8_t number, const Registers& after) override {
        Registers regs = after;
        // The keystroke the key read hands back is the first key typed,
        // which is the one thing a storm may change.
        if (number == kKeyboardBios && keyboardFunction == kTakeKeystroke) regs.ax = 0;
        Add(BusEvent::InterruptDone, number, 0, 0, 0, regs);
    }
    void PortWritten(uint16_t port, uint8_t value) override { Add(BusEvent::PortWrite, 0, port, value, 0, {}); }
    void PortRead(uint16_t port, uint8_t value) override { Add(BusEvent::PortRead, 0, port, value, 0, {}); }
    void TimerRead(uint32_t count) override { Add(BusEvent::TimerRead, 0, 0, 0, count, {}); }
    bool FrameDone(const emu::Frame& frame) override {
        // Most frames repeat the one before; comparing is quicker than hashing.
        if (frame.rgb != lastPicture) {
            lastPicture = frame.rgb;
            lastHash = test::HashBytes(frame.rgb);
        }
        frames.push_back({frame.number, frame.startNs, frame.mode, lastHash});
        return pc.Now() < stopAtNs;
    }
    std::vector<uint8_t> lastPicture;
    uint64_t lastHash = 0;
};

struct ShowOutcome {
    emu::RunResult result;
    std::vector<BusEvent> events;
    std::vector<FrameDigest> frames;
    uint64_t keyReadNs = 0;  // the program's first call of the keyboard BIOS
};

struct ShowScript {
    bool keyBeforeStart = false;
    std::vector<emu::TimedKeyPress> presses;
    uint64_t stopAtNs = 20'000 * test::kMs;
    bool keepEvents = true;
};

ShowOutcome Play(const ShowScript& script) {
    emu::EmulatedPc pc;
    for (const emu::TimedKeyPress& press : script.presses) pc.TypeKey(press.atNs, press.key, press.modifiers);
    ShowRecord record(pc);
    record.stopAtNs = script.stopAtNs;
    record.keepEvents = script.keepEvents;
    pc.Observe(&record);
    if (script.keyBeforeStart) pc.TypeKeyBeforeStart(HostKey::Enter);
    ShowOutcome outcome;
    outcome.result = pc.Run(RunShow, record);
    for (const BusEvent& event : record.events) {
        if (event.kind == BusEvent::Interrupt && event.number == kKeyboardBios) {
            outcome.keyReadNs = event.atNs;
            break;
        }
    }
    outcome.events = std::move(record.events);
    outcome.frames = std::move(record.frames);
    return outcome;
}

ShowScript Keyed() {
    ShowScript script;
    script.keyBeforeStart = true;
    return script;
}

// The show with one key typed before it starts: it plays through and
// ends right after the prompt's last letter.
const ShowOutcome& Reference() {
    static const ShowOutcome outcome = Play(Keyed());
    return outcome;
}

// Where two records part, in words; empty when they are the same.
template <typename T>
std::string FirstDifference(const std::vector<T>& expected, const std::vector<T>& actual) {
    size_t common = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < common; ++i) {
        if (!(expected[i] == actual[i])) {
            std::ostringstream out;
            out << "at " << i << ": expected " << expected[i] << ", got " << actual[i];
            return out.str();
        }
    }
    if (expected.size() == actual.size()) return {};
    std::ostringstream out;
    out << "lengths " << expected.size() << " and " << actual.size();
    return out.str();
}

// ---- a key storm ----

constexpr int kStormPresses = 10'000;
constexpr uint32_t kStormSeed = 0x5EED2024;

// Random presses of every key with random modifiers, at random times over
// the whole show, but never Ctrl-Break.
std::vector<emu::TimedKeyPress> KeyStorm(uint64_t untilNs) {
    std::mt19937_64 random(kStormSeed);
    std::uniform_int_distribution<uint64_t> when(0, untilNs);
    std::uniform_int_distribution<int> which(int(HostKey::None), int(HostKey::Pause));
    std::bernoulli_distribution held(0.25);
    std::vector<emu::TimedKeyPress> presses;
    while (presses.size() < kStormPresses) {
        HostKey key = HostKey(which(random));
        KeyModifiers modifiers{held(random), held(random), held(random), held(random)};
        if (emu::KeyActionFor(key, modifiers).kind == emu::KeyAction::CtrlBreak) continue;
        presses.push_back({when(random), key, modifiers});
    }
    std::sort(presses.begin(), presses.end(), [](const auto& a, const auto& b) { return a.atNs < b.atNs; });
    return presses;
}

TEST(KeyStorm, LeavesTheTimelineAsOneEarlyKeyDoes) {
    const ShowOutcome& reference = Reference();
    ASSERT_TRUE(reference.result.exited);
    ASSERT_EQ(reference.result.exitCode, 0);

    ShowScript script;
    script.presses = KeyStorm(reference.result.endNs);
    ShowOutcome storm = Play(script);
    ASSERT_TRUE(storm.result.exited) << "stopped at " << storm.result.endNs << " ns";
    EXPECT_EQ(storm.result.exitCode, 0);
    EXPECT_EQ(storm.result.endNs, reference.result.endNs);
    EXPECT_EQ(storm.keyReadNs, reference.keyReadNs);
    EXPECT_EQ(FirstDifference(reference.events, storm.events), "") << "on the buses";
    EXPECT_EQ(FirstDifference(reference.frames, storm.frames), "") << "on the screen";
}

// ---- Ctrl-Break in every scene ----

struct BreakCase {
    const char* phase;
    uint64_t atMs;
    bool keyBeforeStart;  // false: the break is all the show gets
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.phase; }

class CtrlBreak : public testing::TestWithParam<BreakCase> {};

// A frame at 70 Hz: a press arrives at the first frame end at or after it.
constexpr uint64_t kFrameNs = 14'268'000;
// From the key read to the end of the program, at most.
constexpr uint64_t kEndingNs = 100'000;

TEST_P(CtrlBreak, EndsTheShowWith255RightAfterTheLastLetter) {
    const BreakCase& c = GetParam();
    const ShowOutcome& keyed = Reference();
    ShowScript script;
    script.keyBeforeStart = c.keyBeforeStart;
    script.presses = {{c.atMs * test::kMs, HostKey::Pause, {.ctrl = true}}};
    ShowOutcome run = Play(script);
    ASSERT_TRUE(run.result.exited) << "stopped at " << run.result.endNs << " ns";
    EXPECT_EQ(run.result.exitCode, 255);
    // The show's own timeline is the keyed run's up to the key read.
    EXPECT_EQ(run.keyReadNs, keyed.keyReadNs);
    const uint64_t breakNs = c.atMs * test::kMs;
    if (breakNs < keyed.keyReadNs) {
        // The key read takes the break at once; from there the two endings
        // differ only in what they write (^C, or the farewell and the text
        // mode), some microseconds of machine time.
        EXPECT_GE(run.result.endNs, keyed.keyReadNs);
        EXPECT_LT(run.result.endNs, keyed.keyReadNs + kEndingNs);
        EXPECT_LT(std::max(run.result.endNs, keyed.result.endNs) - std::min(run.result.endNs, keyed.result.endNs),
                  kEndingNs);
    } else {
        EXPECT_GE(run.result.endNs, breakNs);
        EXPECT_LT(run.result.endNs, breakNs + kFrameNs + test::kMs);
    }
    // Up to the key read, the buses saw the keyed run's events.
    size_t upToKeyRead = 0;
    while (upToKeyRead < keyed.events.size() && keyed.events[upToKeyRead].atNs < keyed.keyReadNs) {
        ++upToKeyRead;
    }
    ASSERT_GE(run.events.size(), upToKeyRead);
    std::vector<BusEvent> before(keyed.events.begin(), keyed.events.begin() + upToKeyRead);
    std::vector<BusEvent> runBefore(run.events.begin(), run.events.begin() + upToKeyRead);
    EXPECT_EQ(FirstDifference(before, runBefore), "");
}

// Machine times inside each scene (the timeline in show.cpp: 1000 ms of
// black, a 64-frame fade, the advert held 5500 ms, a second fade, the
// greetings page, 17 letters 200 ms apart from about 8.36 s, and the key
// wait from about 11.76 s).
INSTANTIATE_TEST_SUITE_P(Phases, CtrlBreak,
                         testing::Values(BreakCase{"Black", 500, true}, BreakCase{"FirstFade", 1'400, true},
                                         BreakCase{"AdvertHold", 4'000, true}, BreakCase{"SecondFade", 7'900, true},
                                         BreakCase{"Greetings", 8'400, true}, BreakCase{"PromptReveal", 10'000, true},
                                         BreakCase{"KeyWait", 12'500, false}),
                         [](const auto& info) { return std::string(info.param.phase); });

// ---- a hundred shows in one process ----

constexpr int kSoakShows = 100;

// Each show starts from power-on on a machine of its own and with the
// program's variables cleared: nothing of one show may reach the next.
TEST(Soak, AHundredShowsInOneProcessGiveTheSameFrames) {
    const std::vector<FrameDigest>& first = Reference().frames;
    ASSERT_FALSE(first.empty());
    for (int show = 1; show < kSoakShows; ++show) {
        ShowScript script = Keyed();
        script.keepEvents = false;
        ShowOutcome run = Play(script);
        ASSERT_TRUE(run.result.exited) << "show " << show;
        ASSERT_EQ(run.result.endNs, Reference().result.endNs) << "show " << show;
        ASSERT_EQ(FirstDifference(first, run.frames), "") << "show " << show;
    }
}

}  // namespace
