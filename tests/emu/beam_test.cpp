#include <gtest/gtest.h>

#include "platform/emu/vga/beam.h"
#include "platform/vga.h"
#include "support/harness.h"

namespace {

emu::Machine* machineUnderTest = nullptr;
uint64_t mark = 0;

uint32_t LineAt(uint64_t ns) { return uint32_t(emu::DotAt(ns) % emu::kDotsPerFrame / emu::kDotsPerLine); }
uint64_t FrameAt(uint64_t ns) { return emu::DotAt(ns) / emu::kDotsPerFrame; }

TEST(Beam, WaitRetraceReturnsWhenTheRetraceEnds) {
    emu::Machine machine;
    machineUnderTest = &machine;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        WaitRetrace();
        mark = machineUnderTest->time.now;
    });
    EXPECT_EQ(LineAt(mark), emu::kRetraceEndLine);
    EXPECT_EQ(FrameAt(mark), 0u);
}

TEST(Beam, WaitRetraceCalledInsideARetraceWaitsForThatOneToEnd) {
    static uint64_t inRetrace = 0;
    emu::Machine machine;
    machineUnderTest = &machine;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        while (!(ReadPort(0x3DA) & 0x08)) IdleWhileWaiting();
        inRetrace = machineUnderTest->time.now;
        WaitRetrace();
        mark = machineUnderTest->time.now;
    });
    ASSERT_GE(LineAt(inRetrace), emu::kRetraceStartLine);
    ASSERT_LT(LineAt(inRetrace), emu::kRetraceEndLine);
    EXPECT_EQ(LineAt(mark), emu::kRetraceEndLine);
    EXPECT_EQ(FrameAt(mark), FrameAt(inRetrace));
}

TEST(Beam, FramesComeAt70Point086Hertz) {
    emu::Machine machine;
    test::FrameTap tap;
    tap.stopAtNs = 2000 * test::kMs;
    tap.now = [&] { return machine.time.now; };
    std::vector<uint64_t> starts;
    tap.onFrame = [&](const emu::Frame& frame) { starts.push_back(frame.startNs); };
    machine.display = &tap;
    emu::RunProgram(machine, [] {
        for (;;) IdleWhileWaiting();
    });
    ASSERT_GE(starts.size(), 140u);
    double seconds = double(starts[140] - starts[0]) / 1e9;
    EXPECT_NEAR(140 / seconds, 70.086, 0.0005);
    for (size_t i = 1; i < starts.size(); ++i) {
        uint64_t period = starts[i] - starts[i - 1];
        EXPECT_NEAR(double(period), 14'268'123.0, 1.0) << i;
    }
}

TEST(Beam, AChangeInMidFrameShowsOnlyBelowTheBeam) {
    emu::MachineConfig config;
    config.videoWriteNs = 0;  // the fill lands at one instant
    emu::Machine machine(config);
    machineUnderTest = &machine;
    test::FrameTap tap;
    std::vector<emu::Frame> frames;
    tap.onFrame = [&](const emu::Frame& frame) { frames.push_back(frame); };
    machine.display = &tap;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        WaitRetrace();
        // Halfway down the next frame.
        while (LineAt(machineUnderTest->time.now) < 200 || LineAt(machineUnderTest->time.now) > 300) {
            IdleWhileWaiting();
        }
        mark = machineUnderTest->time.now;
        FillScreen(5);
        WaitRetrace();
        WaitRetrace();
    });
    const emu::Frame* during = nullptr;
    for (const auto& frame : frames) {
        if (frame.number == FrameAt(mark)) during = &frame;
    }
    ASSERT_NE(during, nullptr);
    // Rows the beam had begun (row r on lines 2r and 2r+1) before the fill
    // show the old screen.
    uint32_t firstNewRow = LineAt(mark) / 2 + 1;
    for (uint32_t row = 0; row < 200; ++row) {
        uint8_t expected = row < firstNewRow ? 0 : 5;
        EXPECT_EQ(during->indices[row * 320], expected) << "row " << row;
    }
    EXPECT_EQ(frames.back().indices[0], 5);
}

}  // namespace

namespace {

// The clock's conversions against the same sums in 128 bits, from power-on
// to the far end of 64-bit machine time.
TEST(ExactScaling, MatchesTheConversionsIn128Bits) {
    struct Ratio {
        uint64_t numerator, denominator;
    };
    const Ratio ratios[] = {{1007, 40000}, {40000, 1007}, {1193182, 1000000000}, {1000000000, 1193182}};
    const uint64_t values[] = {0,
                               1,
                               1006,
                               1007,
                               40000,
                               999999999,
                               1000000000,
                               11761088149,
                               123456789012345,
                               uint64_t{1} << 40,
                               (uint64_t{1} << 63) / 40000,
                               ~uint64_t{0} / 1000000000};
    for (const Ratio& ratio : ratios) {
        for (uint64_t value : values) {
            unsigned __int128 product = static_cast<unsigned __int128>(value) * ratio.numerator;
            uint64_t down = uint64_t(product / ratio.denominator);
            uint64_t up = uint64_t((product + ratio.denominator - 1) / ratio.denominator);
            EXPECT_EQ(emu::ScaleDown(value, ratio.numerator, ratio.denominator), down)
                << value << " * " << ratio.numerator << " / " << ratio.denominator;
            EXPECT_EQ(emu::ScaleUp(value, ratio.numerator, ratio.denominator), up)
                << value << " * " << ratio.numerator << " / " << ratio.denominator;
        }
    }
}

}  // namespace
