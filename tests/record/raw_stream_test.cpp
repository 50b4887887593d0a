// The show as a raw RGB24 stream on standard output: every frame at the
// VGA's rate, rows top to bottom, nothing else.
#include <gtest/gtest.h>

#include <cstring>

#include "recorder_process.h"
#include "support/reference_frames.h"

namespace {

constexpr uint64_t kKeyAtMs = 12'000;

TEST(RawStream, IsEveryFrameOfTheShowByteForByte) {
    // The stream, kept whole: some 160 MB.
    std::vector<uint8_t> stream;
    test::RecorderLimits limits;
    limits.onStandardOutput = [&](const uint8_t* bytes, size_t size) {
        stream.insert(stream.end(), bytes, bytes + size);
        return true;
    };
    test::RecorderRun run = test::RunRecorder({"--key-at", std::to_string(kKeyAtMs), "-"}, limits);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;

    constexpr size_t kFrameBytes = 320 * 200 * 3;
    size_t picture = 0, wrong = 0;
    test::ReferenceRun reference = test::PlayReference(kKeyAtMs, [&](const emu::Frame& frame) {
        if (!test::IsPicture(frame)) return;
        size_t at = picture++ * kFrameBytes;
        wrong += at + kFrameBytes > stream.size() || std::memcmp(&stream[at], frame.rgb.data(), kFrameBytes) != 0;
    });
    EXPECT_EQ(stream.size(), reference.pictures * kFrameBytes);
    EXPECT_EQ(wrong, 0u) << "frames that differ";
}

TEST(RawStream, ScaledHoldsFramesTimesTheScaledSize) {
    uint64_t bytes = 0;
    test::RecorderLimits limits;
    limits.onStandardOutput = [&](const uint8_t*, size_t size) {
        bytes += size;
        return true;
    };
    test::RecorderRun run = test::RunRecorder({"--key-at", std::to_string(kKeyAtMs), "--scale", "2", "-"}, limits);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    test::ReferenceRun reference = test::PlayReference(kKeyAtMs);
    EXPECT_EQ(bytes, reference.pictures * 640 * 400 * 3);
    // As many frames as the show's machine time holds at the VGA's rate.
    EXPECT_NEAR(double(bytes) / (640 * 400 * 3), double(reference.endNs) * 25'175'000 / 359'200 / 1e9, 1.0);
}

TEST(RawStream, TheHelpGivesTheExactFrameRate) {
    test::ScratchDirectory directory;
    test::RecorderLimits limits;
    limits.standardOutput = directory.Path("help.txt");
    test::RecorderRun run = test::RunRecorder({"--help"}, limits);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_NE(test::ReadFile(limits.standardOutput).find("25175000/359200"), std::string::npos);
}

}  // namespace
