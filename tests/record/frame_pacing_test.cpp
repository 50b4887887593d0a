// The frames a video's pictures are given as: held pictures repeated at
// least once a second, key frames at most 2 s apart, the show's last tick
// and the two before it frames of their own, and the frames tiling every
// hold exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "video/frame_pacing.h"

namespace {

using namespace record;

struct Hold {
    int64_t ticks;
    bool endsTheShow;
};

struct PacingCase {
    const char* name;
    int64_t ticksPerSecond;
    std::vector<Hold> holds;  // one after another from tick 0
};

TEST(FramePacing, RepeatsAndKeyFramesKeepEverySecondAndTheLastTick) {
    const PacingCase cases[] = {
        // The show at the VGA's rate: the black second, the fade's single
        // frames, the advert's 5.5 s hold, letters 200 ms apart, the end.
        {"vga rate",
         70,
         {{70, false}, {1, false}, {1, false}, {1, false}, {385, false}, {14, false}, {14, false}, {210, true}}},
        {"one long hold to the end", 70, {{1000, true}}},
        {"a one-tick show", 70, {{1, true}}},
        {"two ticks, each on its own", 70, {{2, true}}},
        {"a hold of four to the end", 70, {{70, false}, {4, true}}},
        {"steady 30, a frame a tick", 30, {{1, false}, {1, false}, {1, false}, {1, true}}},
        {"holds just over a second and two", 70, {{71, false}, {141, false}, {139, true}}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacing pacing(c.ticksPerSecond);
        std::vector<PacedFrame> frames;
        int64_t start = 0;
        for (const Hold& hold : c.holds) {
            const size_t first = frames.size();
            pacing.Hold(start, hold.ticks, hold.endsTheShow, [&](const PacedFrame& f) { frames.push_back(f); });
            // The hold's frames tile it: from its start, each where the last ended.
            ASSERT_GT(frames.size(), first);
            int64_t at = start;
            for (size_t i = first; i < frames.size(); ++i) {
                EXPECT_EQ(frames[i].start, at);
                EXPECT_GE(frames[i].ticks, 1);
                EXPECT_LE(frames[i].ticks, c.ticksPerSecond) << "a frame lasts more than a second";
                at += frames[i].ticks;
            }
            EXPECT_EQ(at, start + hold.ticks);
            // The show's last ticks (as many of them as the hold has) a frame each.
            for (size_t i = frames.size(); hold.endsTheShow && i > first && frames[i - 1].start >= at - 3; --i) {
                EXPECT_EQ(frames[i - 1].ticks, 1) << "the show's last ticks share a frame";
            }
            if (hold.endsTheShow) {
                EXPECT_GE(frames.size() - first, size_t(std::min<int64_t>(hold.ticks, 3)));
            }
            start += hold.ticks;
        }
        ASSERT_TRUE(frames.front().key);
        // Every frame, and the show's end, within 2 s of the last key frame before it.
        int64_t lastKey = 0;
        for (const PacedFrame& f : frames) {
            EXPECT_LE(f.start - lastKey, 2 * c.ticksPerSecond) << "the frame at tick " << f.start;
            if (f.key) lastKey = f.start;
        }
        EXPECT_LE(start - lastKey, 2 * c.ticksPerSecond) << "the show's end";
    }
}

}  // namespace
