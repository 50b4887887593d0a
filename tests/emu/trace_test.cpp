// The whole show's trace against a fixture: every interrupt with its
// registers before and after, every port access, every timer read and
// every frame (number, start time, mode, size, picture) of four runs,
// folded into a digest a block of 64 frames. Any change to what the
// program does on the machine, or to what the beam shows, or when, moves
// a digest; the block says roughly where.
//
// The fixture was taken from the emulated PC before its host interface
// was reshaped; it is not to be rewritten to make a change pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "support/harness.h"
#include "support/picture_hash.h"

namespace {

constexpr uint64_t kFramesPerBlock = 64;
constexpr uint64_t kStopAtNs = 20'000 * test::kMs;  // well past the end of every run

// Everything that reaches the trace goes through one running hash.
struct TraceDigest : emu::BusObserver, emu::Display {
    explicit TraceDigest(const emu::EmulatedPc& pc) : pc(pc) {}

    void Interrupt(uint8_t number, const Registers& before) override { Event('I', number, before); }
    void InterruptDone(uint8_t number, const Registers& after) override { Event('D', number, after); }
    void PortWritten(uint16_t port, uint8_t value) override { Event('O', port, value); }
    void PortRead(uint16_t port, uint8_t value) override { Event('P', port, value); }
    void TimerRead(uint32_t count) override { Event('T', count, 0); }

    bool FrameDone(const emu::Frame& frame) override {
        if (frame.rgb != lastPicture) {
            lastPicture = frame.rgb;
            lastHash = test::HashBytes(frame.rgb);
        }
        Add(frame.number);
        Add(frame.startNs);
        Add(uint64_t(frame.mode) << 32 | uint64_t(frame.width) << 16 | uint64_t(frame.height));
        Add(lastHash);
        if (++framesInBlock == kFramesPerBlock) CloseBlock();
        return pc.Now() < kStopAtNs;
    }

    // The block still open, and the end of the run.
    void Finish(const emu::RunResult& result) {
        if (framesInBlock > 0) CloseBlock();
        char line[96];
        std::snprintf(line, sizeof line, "end exited=%d code=%u at=%llu\n", int(result.exited),
                      unsigned(result.exitCode), static_cast<unsigned long long>(result.endNs));
        text += line;
    }

    std::string text;

private:
    void Event(char kind, uint32_t what, const Registers& regs) {
        Add(uint64_t(uint8_t(kind)) << 32 | what);
        Add(pc.Now());
        Add(uint64_t(regs.ax) | uint64_t(regs.bx) << 16 | uint64_t(regs.cx) << 32 | uint64_t(regs.dx) << 48);
        Add(uint64_t(regs.bp) | uint64_t(regs.ds) << 16 | uint64_t(regs.es) << 32 | uint64_t(regs.flags) << 48);
    }
    void Event(char kind, uint32_t what, uint8_t value) {
        Add(uint64_t(uint8_t(kind)) << 32 | what);
        Add(pc.Now());
        Add(value);
    }
    void Add(uint64_t word) {
        hash = test::Mix(hash, word);
        ++words;
    }
    void CloseBlock() {
        char line[96];
        std::snprintf(line, sizeof line, "frames %llu-%llu words=%llu digest=%016llx\n",
                      static_cast<unsigned long long>(firstFrame),
                      static_cast<unsigned long long>(firstFrame + framesInBlock - 1),
                      static_cast<unsigned long long>(words), static_cast<unsigned long long>(hash));
        text += line;
        firstFrame += framesInBlock;
        framesInBlock = 0;
    }

    const emu::EmulatedPc& pc;
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    uint64_t words = 0;
    uint64_t firstFrame = 0;
    uint64_t framesInBlock = 0;
    std::vector<uint8_t> lastPicture;
    uint64_t lastHash = 0;
};

struct TraceCase {
    const char* name;
    uint8_t startupMode;
    bool tallText;
    bool keyBeforeStart;
    uint64_t breakAtMs;  // 0: no Ctrl-Break
};

void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

const TraceCase kCases[] = {
    {"EarlyKey", 0x03, false, true, 0},
    {"CtrlBreakInTheAdvertHold", 0x03, false, false, 4'000},
    {"StartedInMode7", 0x07, false, true, 0},
    {"StartedIn80x50", 0x03, true, true, 0},
};

std::string Trace(const TraceCase& c) {
    emu::MachineConfig config;
    config.startupMode = c.startupMode;
    config.startupTallText = c.tallText;
    emu::EmulatedPc pc(config);
    if (c.breakAtMs) pc.TypeKey(c.breakAtMs * test::kMs, emu::HostKey::Pause, {.ctrl = true});
    if (c.keyBeforeStart) pc.TypeKeyBeforeStart(emu::HostKey::Space);
    TraceDigest digest(pc);
    pc.Observe(&digest);
    digest.Finish(pc.Run(RunShow, digest));
    return digest.text;
}

// The fixture: a "[name]" line, then that run's block lines.
std::string Expected(const std::string& name) {
    std::ifstream in(ZINTHOS_TRACE_FIXTURE);
    std::string line, text;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + name + "]";
        } else if (inside) {
            text += line + "\n";
        }
    }
    return text;
}

class ShowTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(ShowTrace, MatchesTheFixture) {
    const TraceCase& c = GetParam();
    std::string expected = Expected(c.name);
    ASSERT_FALSE(expected.empty()) << "no trace for " << c.name << " in " << ZINTHOS_TRACE_FIXTURE;
    EXPECT_EQ(Trace(c), expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, ShowTrace, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
