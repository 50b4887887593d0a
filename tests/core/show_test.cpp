// The whole show on the virtual clock, frame by frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "indexed_png.h"
#include "show/show.h"
#include "support/harness.h"

namespace {

constexpr uint32_t kMixed = 0xFFFFFFFF;

uint32_t Rgb(const uint8_t* p) { return uint32_t(p[0]) << 16 | p[1] << 8 | p[2]; }
uint32_t Grey6(int level) {
    uint32_t v = uint32_t(level * 255 + 31) / 63;
    return v << 16 | v << 8 | v;
}
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDarkBlue = 0x00003D;  // (0, 0, 15)
constexpr uint32_t kDarkGrey = 0x3D3D3D;  // (15, 15, 15)

// A frame reduced to what the timeline needs: each row's colour where
// the row is one colour.
struct Summary {
    uint64_t number;
    uint64_t startNs;
    bool graphics;
    std::vector<uint32_t> rows;
    bool HasRow(uint32_t colour) const { return std::find(rows.begin(), rows.end(), colour) != rows.end(); }
    uint32_t Uniform() const {
        for (uint32_t row : rows) {
            if (row != rows[0]) return kMixed;
        }
        return rows.empty() ? kMixed : rows[0];
    }
};

struct ShowRun {
    emu::RunResult result;
    std::vector<Summary> frames;
    std::vector<emu::Frame> distinct;  // every frame that differs from the one before
    uint64_t keyWaitNs = 0;            // first look at the keyboard buffer
};

ShowRun PlayShow(bool keyBeforeStart, uint64_t stopAtMs = 20'000) {
    ShowRun run;
    emu::Machine machine;
    test::FrameTap tap;
    tap.stopAtNs = stopAtMs * test::kMs;
    tap.now = [&] { return machine.time.now; };
    tap.onFrame = [&](const emu::Frame& frame) {
        Summary summary{frame.number, frame.startNs, frame.mode == 0x13, {}};
        for (int y = 0; y < frame.height; ++y) {
            uint32_t colour = Rgb(frame.Pixel(0, y));
            for (int x = 1; x < frame.width && colour != kMixed; ++x) {
                if (Rgb(frame.Pixel(x, y)) != colour) colour = kMixed;
            }
            summary.rows.push_back(colour);
        }
        run.frames.push_back(std::move(summary));
        if (run.distinct.empty() || run.distinct.back().rgb != frame.rgb) run.distinct.push_back(frame);
    };
    machine.display = &tap;
    test::InterruptLog log(machine);
    log.onCall = [&](const test::InterruptCall& call) {
        if (call.number == 0x16 && run.keyWaitNs == 0) run.keyWaitNs = call.atNs;
    };
    machine.observer = &log;
    if (keyBeforeStart) machine.PressKey(emu::HostKey::Enter);
    run.result = emu::RunProgram(machine, RunShow);
    return run;
}

const ShowRun& KeyedRun() {
    static const ShowRun run = PlayShow(true);
    return run;
}

// The first index at or after `from` where 64 consecutive frames are the
// fade's levels 63 down to 0, each filling the whole screen.
size_t FindFade(const std::vector<Summary>& frames, size_t from) {
    for (size_t i = from; i + 64 <= frames.size(); ++i) {
        bool fade = true;
        for (int k = 0; k < 64 && fade; ++k) fade = frames[i + k].Uniform() == Grey6(63 - k);
        if (fade) return i;
    }
    return frames.size();
}

double Ms(uint64_t ns) { return double(ns) / 1e6; }

TEST(Show, FollowsItsTimeline) {
    const ShowRun& run = KeyedRun();
    const auto& frames = run.frames;
    ASSERT_TRUE(run.result.exited);
    EXPECT_EQ(run.result.exitCode, 0);

    // One second of black after the mode set.
    size_t firstLight = 0;
    while (firstLight < frames.size() && (!frames[firstLight].graphics || frames[firstLight].Uniform() == kBlack)) {
        ++firstLight;
    }
    ASSERT_LT(firstLight, frames.size());
    EXPECT_NEAR(Ms(frames[firstLight].startNs), 1000.0, 14.3);
    EXPECT_TRUE(frames[firstLight].HasRow(kWhite));  // the flood, white in the BIOS palette

    // The first fade: 64 frames from white to black, one level a frame.
    size_t fade1 = FindFade(frames, firstLight);
    ASSERT_LT(fade1, frames.size());
    EXPECT_LE(fade1 - firstLight, 2u);

    // The advert is drawn at once and then held: the frames from the first
    // complete one to the second flood are all the same.
    size_t drawn = fade1 + 64;
    while (drawn < frames.size() && frames[drawn].rows != frames[drawn + 1].rows) ++drawn;
    size_t flash2 = drawn;
    while (flash2 < frames.size() && !frames[flash2].HasRow(kDarkBlue)) ++flash2;
    ASSERT_LT(flash2, frames.size());
    EXPECT_LE(Ms(frames[drawn].startNs - frames[fade1 + 63].startNs), 30.0);  // drawing is quick
    EXPECT_NEAR(Ms(frames[flash2].startNs - frames[drawn].startNs), 5500.0, 30.0);

    // The second flood shows dark blue, then dark grey, then the fade.
    size_t fade2 = FindFade(frames, flash2);
    ASSERT_LT(fade2, frames.size());
    EXPECT_LE(fade2 - flash2, 2u);
    bool darkGreyBeforeFade = false;
    for (size_t i = flash2; i < fade2; ++i) darkGreyBeforeFade |= frames[i].HasRow(kDarkGrey);
    EXPECT_TRUE(darkGreyBeforeFade);

    // Greetings, the reveal of 17 letters at 200 ms, and the end right
    // after the last letter although the key was typed before the start.
    double reveal = Ms(run.keyWaitNs - frames[fade2 + 63].startNs);
    EXPECT_NEAR(reveal, 17 * 200.0, 20.0);
    EXPECT_LT(Ms(run.result.endNs - run.keyWaitNs), 0.1);
    // 1000 + 5500 + 3400 ms and the two fades' 128 frames, with the
    // drawing and the retrace alignments on top.
    EXPECT_NEAR(Ms(run.result.endNs), 11'726.0, 45.0);
}

TEST(Show, AKeyBeforeTheStartShortensNothing) {
    const ShowRun& keyed = KeyedRun();
    ShowRun waiting = PlayShow(false, 15'000);
    EXPECT_FALSE(waiting.result.exited);
    EXPECT_EQ(waiting.keyWaitNs, keyed.keyWaitNs);
}

TEST(Show, TwoRunsGiveTheSameFrames) {
    const ShowRun& first = KeyedRun();
    ShowRun second = PlayShow(true);
    ASSERT_EQ(first.distinct.size(), second.distinct.size());
    for (size_t i = 0; i < first.distinct.size(); ++i) {
        EXPECT_EQ(first.distinct[i].number, second.distinct[i].number) << i;
        EXPECT_EQ(first.distinct[i].rgb, second.distinct[i].rgb) << i;
    }
}

// Golden images: the finished advert (the last frame of the hold) and the
// finished greetings page. Regenerate after an intended change with
//   ZINTHOS_UPDATE_GOLDEN=1 build/tests/core/zinthos_core_tests --gtest_filter='Golden*'
host::IndexedImage ImageOf(const emu::Frame& frame) {
    EXPECT_FALSE(frame.paletteChangedDuringFrame);
    host::IndexedImage image{frame.width, frame.height, frame.indices, {}};
    for (const emu::DacEntry& entry : frame.dac) {
        image.palette.push_back({emu::DacTo8Bit(entry[0]), emu::DacTo8Bit(entry[1]), emu::DacTo8Bit(entry[2])});
    }
    return image;
}

void ExpectGolden(const emu::Frame& frame, const std::string& name) {
    const std::string path = std::string(ZINTHOS_GOLDEN_DIR) + "/" + name;
    host::IndexedImage actual = ImageOf(frame);
    if (std::getenv("ZINTHOS_UPDATE_GOLDEN")) host::WriteIndexedPng(path, actual);
    host::IndexedImage golden = host::ReadIndexedPng(path);
    ASSERT_EQ(golden.width, actual.width);
    ASSERT_EQ(golden.height, actual.height);
    EXPECT_EQ(golden.palette, actual.palette) << name;
    size_t differing = 0;
    for (size_t i = 0; i < actual.indices.size(); ++i) differing += golden.indices[i] != actual.indices[i];
    EXPECT_EQ(differing, 0u) << name << ": pixels differ from the golden image";
}

TEST(Golden, FinishedAdvertAndFinishedGreetingsPage) {
    // The last frame before the dark-blue flood is the finished advert.
    const ShowRun& keyed = KeyedRun();
    const emu::Frame* advert = nullptr;
    for (size_t i = 0; i + 1 < keyed.distinct.size() && !advert; ++i) {
        const emu::Frame& next = keyed.distinct[i + 1];
        if (next.mode == 0x13 && next.dac[15] == emu::DacEntry{0, 0, 15} && next.indices[0] == 15) {
            advert = &keyed.distinct[i];
        }
    }
    ASSERT_NE(advert, nullptr);
    ExpectGolden(*advert, "advert.png");
    // With no key the finished page stays: the last frame shows it.
    ShowRun waiting = PlayShow(false, 13'000);
    ASSERT_EQ(waiting.distinct.back().mode, 0x13);
    ExpectGolden(waiting.distinct.back(), "greetings.png");
}

}  // namespace
