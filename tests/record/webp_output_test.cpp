// The show as an animated WebP, read back with libwebp's decoder and
// compared with the emulator's own frames millisecond for millisecond.
#include <gtest/gtest.h>

#include <optional>

#include "recorder_process.h"
#include "support/reference_frames.h"
#include "video_decoding.h"

namespace {

constexpr uint64_t kKeyAtMs = 12'000;
constexpr uint64_t kMs = 1'000'000;

uint64_t NearestMs(uint64_t ns) { return (ns + kMs / 2) / kMs; }

struct WebPRecording {
    test::ScratchDirectory directory;
    std::string path = directory.Path("show.webp");
    test::RecorderRun run;
};

const WebPRecording& ShowAsWebP() {
    static WebPRecording recording;
    static bool recorded = false;
    if (!recorded) {
        recording.run = test::RunRecorder({"--key-at", std::to_string(kKeyAtMs), recording.path});
        recorded = true;
    }
    return recording;
}

TEST(WebPOutput, EveryFrameOnItsMillisecondsAsTheEmulatorDrewIt) {
    const WebPRecording& recording = ShowAsWebP();
    ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;
    const test::DecodedWebP webp = test::DecodeWebP(recording.path);
    ASSERT_EQ(webp.width, 320);
    ASSERT_EQ(webp.height, 200);
    EXPECT_EQ(webp.loopCount, 0u) << "loops forever";
    EXPECT_TRUE(webp.opaque);
    EXPECT_FALSE(webp.alphaFlag) << "every frame is opaque, but the file says it has alpha";
    ASSERT_FALSE(webp.canvases.empty());

    // The canvas shown during millisecond `ms`.
    auto canvasAt = [&](uint64_t ms) -> std::optional<size_t> {
        for (size_t i = 0; i < webp.endMs.size(); ++i) {
            if (ms < uint64_t(webp.endMs[i])) return i;
        }
        return std::nullopt;
    };
    // VGA frame n is on screen from its start to the next one's, each
    // rounded to the millisecond; the first from 0. Every millisecond of
    // the show is checked, so the durations cannot drift.
    std::optional<emu::Frame> previous;
    size_t wrong = 0;
    std::string firstWrong;
    auto expectFrom = [&](const emu::Frame& frame, uint64_t fromMs, uint64_t toMs) {
        for (uint64_t ms = fromMs; ms < toMs; ++ms) {
            std::optional<size_t> shown = canvasAt(ms);
            if (shown && webp.canvases[*shown] == frame.rgb) continue;
            if (wrong++ == 0)
                firstWrong = "at " + std::to_string(ms) + " ms, VGA frame " + std::to_string(frame.number);
        }
    };
    uint64_t previousMs = 0;
    const test::ReferenceRun reference = test::PlayReference(kKeyAtMs, [&](const emu::Frame& frame) {
        if (!test::IsPicture(frame)) return;
        const uint64_t startMs = previous ? NearestMs(frame.startNs) : 0;
        if (previous) expectFrom(*previous, previousMs, startMs);
        previous = frame;
        previousMs = startMs;
    });
    ASSERT_TRUE(previous);
    expectFrom(*previous, previousMs, NearestMs(reference.endNs));
    EXPECT_EQ(wrong, 0u) << firstWrong;
    EXPECT_EQ(uint64_t(webp.endMs.back()), NearestMs(reference.endNs)) << "the durations add up to the show's length";
    // Repeats merged: no two neighbours alike.
    for (size_t i = 1; i < webp.canvases.size(); ++i) {
        EXPECT_TRUE(webp.canvases[i] != webp.canvases[i - 1])
            << "WebP frames " << i - 1 << " and " << i << " are alike";
    }
}

TEST(WebPOutput, TwoRunsGiveTheSameBytesAndScaleAsTheOtherFormats) {
    const WebPRecording& first = ShowAsWebP();
    test::ScratchDirectory directory;
    test::RecorderRun second =
        test::RunRecorder({"--key-at", std::to_string(kKeyAtMs), directory.Path("again.webp")});
    ASSERT_EQ(first.run.exitStatus, 0) << first.run.errors;
    ASSERT_EQ(second.exitStatus, 0) << second.errors;
    EXPECT_TRUE(test::ReadFile(first.path) == test::ReadFile(directory.Path("again.webp"))) << "the two WebPs differ";

    test::RecorderRun scaled = test::RunRecorder({"--key-at", "0", "--scale", "2", directory.Path("big.webp")});
    ASSERT_EQ(scaled.exitStatus, 0) << scaled.errors;
    const test::DecodedWebP big = test::DecodeWebP(directory.Path("big.webp"));
    EXPECT_EQ(big.width, 640);
    EXPECT_EQ(big.height, 400);
}

TEST(WebPOutput, GivenAQualityIsLossyOnTheSameTimes) {
    test::ScratchDirectory directory;
    test::RecorderRun lossless = test::RunRecorder({"--key-at", "2000", directory.Path("lossless.webp")});
    test::RecorderRun lossy =
        test::RunRecorder({"--key-at", "2000", "--quality", "80", directory.Path("lossy.webp")});
    ASSERT_EQ(lossless.exitStatus, 0) << lossless.errors;
    ASSERT_EQ(lossy.exitStatus, 0) << lossy.errors;
    const test::DecodedWebP exact = test::DecodeWebP(directory.Path("lossless.webp"));
    const test::DecodedWebP approximate = test::DecodeWebP(directory.Path("lossy.webp"));
    EXPECT_EQ(approximate.endMs.back(), exact.endMs.back());
    // Lossy pictures differ somewhere from the lossless ones.
    bool differs = false;
    for (size_t i = 0; i < approximate.canvases.size() && i < exact.canvases.size(); ++i) {
        differs = differs || approximate.canvases[i] != exact.canvases[i];
    }
    EXPECT_TRUE(differs);
}

}  // namespace
