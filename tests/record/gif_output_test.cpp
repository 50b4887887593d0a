// The show as an animated GIF, read back with giflib and compared with
// the emulator's own frames.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "gif_decoding.h"
#include "recorder_process.h"
#include "support/reference_frames.h"

namespace {

constexpr uint64_t kKeyAtMs = 12'000;
constexpr uint64_t kCs = 10'000'000;
constexpr uint64_t kSlotNs = 2 * kCs;

struct GifRecording {
    test::ScratchDirectory directory;
    std::string path = directory.Path("show.gif");
    test::RecorderRun run;
};

// Recorded once for the tests that read it.
const GifRecording& ShowAsGif() {
    static GifRecording recording;
    static bool recorded = false;
    if (!recorded) {
        recording.run = test::RunRecorder({"--key-at", std::to_string(kKeyAtMs), recording.path});
        recorded = true;
    }
    return recording;
}

TEST(GifOutput, ShowsTheEmulatorsFramesColourForColourOnA2CsClock) {
    const GifRecording& recording = ShowAsGif();
    ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;
    test::DecodedGif gif(recording.path);
    ASSERT_EQ(gif.Width(), 320);
    ASSERT_EQ(gif.Height(), 200);
    ASSERT_GT(gif.FrameCount(), 0u);

    // The GIF's time in slots of 2 cs: GIF frame i starts at slot
    // firstSlot[i]. Slot k shows the last frame that began before the slot
    // ends; the last slot shows the show's last frame.
    std::vector<uint64_t> firstSlot;
    uint64_t cs = 0;
    for (size_t i = 0; i < gif.FrameCount(); ++i) {
        ASSERT_EQ(cs % 2, 0u) << "GIF frame " << i << " does not begin on a slot";
        firstSlot.push_back(cs / 2);
        cs += gif.DelayCs(i);
    }
    const uint64_t endNs = test::PlayReference(kKeyAtMs).endNs;
    const uint64_t slots = std::max<uint64_t>(1, (endNs + kCs / 2) / kCs / 2);

    std::vector<uint8_t> canvas(320 * 200 * 3, 0), previousCanvas;
    size_t shown = 0;  // GIF frames painted
    size_t wrongSlots = 0;
    std::string firstWrong;
    auto expectSlot = [&](uint64_t slot, const emu::Frame& expected) {
        while (shown < gif.FrameCount() && firstSlot[shown] <= slot) {
            previousCanvas = canvas;
            gif.PaintFrame(shown++, canvas);
            // Equal neighbours would have been merged into one frame.
            if (shown > 1) {
                EXPECT_TRUE(canvas != previousCanvas)
                    << "GIF frames " << shown - 2 << " and " << shown - 1 << " are the same";
            }
        }
        if (canvas != expected.rgb) {
            if (wrongSlots++ == 0) {
                firstWrong = "slot " + std::to_string(slot) + " should show frame " + std::to_string(expected.number);
            }
        }
    };
    uint64_t nextSlot = 0;
    std::optional<emu::Frame> latest;
    test::PlayReference(kKeyAtMs, [&](const emu::Frame& frame) {
        if (!test::IsPicture(frame)) return;
        if (!latest) latest = frame;
        while (nextSlot + 1 < slots && (nextSlot + 1) * kSlotNs <= frame.startNs) expectSlot(nextSlot++, *latest);
        latest = frame;
    });
    ASSERT_TRUE(latest);
    while (nextSlot + 1 < slots) expectSlot(nextSlot++, *latest);
    expectSlot(slots - 1, *latest);
    EXPECT_EQ(shown, gif.FrameCount()) << "GIF frames past the end of the show";
    EXPECT_EQ(wrongSlots, 0u) << firstWrong;
}

TEST(GifOutput, DelaysAreAtLeast2CsAndAddUpToTheShowsMachineTime) {
    const GifRecording& recording = ShowAsGif();
    ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;
    test::DecodedGif gif(recording.path);
    uint64_t totalCs = 0;
    for (size_t i = 0; i < gif.FrameCount(); ++i) {
        EXPECT_GE(gif.DelayCs(i), 2u) << "GIF frame " << i;
        totalCs += gif.DelayCs(i);
    }
    const uint64_t endNs = test::PlayReference(kKeyAtMs).endNs;
    EXPECT_NEAR(double(totalCs), double(endNs) / double(kCs), 1.0);
}

TEST(GifOutput, IsALoopingGif89aWithA256ColourTableInEveryFrame) {
    const GifRecording& recording = ShowAsGif();
    ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;
    EXPECT_EQ(test::ReadFile(recording.path).substr(0, 6), "GIF89a");
    test::DecodedGif gif(recording.path);
    EXPECT_TRUE(gif.LoopsForever());
    EXPECT_FALSE(gif.HasGlobalColourTable());
    for (size_t i = 0; i < gif.FrameCount(); ++i) ASSERT_EQ(gif.LocalColourCount(i), 256) << "GIF frame " << i;
}

TEST(GifOutput, TwoRunsGiveTheSameBytes) {
    const GifRecording& first = ShowAsGif();
    test::ScratchDirectory directory;
    test::RecorderRun second = test::RunRecorder({"--key-at", std::to_string(kKeyAtMs), directory.Path("again.gif")});
    ASSERT_EQ(first.run.exitStatus, 0) << first.run.errors;
    ASSERT_EQ(second.exitStatus, 0) << second.errors;
    std::string a = test::ReadFile(first.path), b = test::ReadFile(directory.Path("again.gif"));
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the two GIFs differ";
}

}  // namespace
