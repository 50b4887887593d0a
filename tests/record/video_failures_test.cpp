// Video and WebP outputs when something goes wrong: a usage error or one
// clear message, a non-zero exit, nothing left behind, an old file left
// as it was; and a Ctrl-C or a kill while they are written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "failure_cases.h"
#include "output/output_file.h"
#include "recorder_process.h"
#include "video/video_encoder.h"
#include "video/video_format.h"

namespace {

using namespace std::chrono_literals;

using test::DiskFullAfter;
using test::FailureCase;
using test::Unprivileged;

TEST(VideoFailures, GiveOneMessageAnExitStatusAndLeaveNothingBehind) {
    const FailureCase cases[] = {
        {"an unknown container", {"{dir}/show.mov"}, {}, 2, {"show.mov", "--format"}},
        {"an unknown --format", {"--format", "avi", "{dir}/show"}, {}, 2, {"--format", "avi"}},
        {"video to standard output", {"--format", "mp4", "-"}, {}, 2, {"standard output"}},
        {"H.264 past its CRF", {"--crf", "52", "{dir}/show.mp4"}, {}, 2, {"--crf", "0 to 51"}},
        {"a CRF for lossless", {"--crf", "10", "--lossless", "{dir}/show.mkv"}, {}, 2, {"--crf", "--lossless"}},
        {"a CRF for WebP", {"--crf", "10", "{dir}/show.webp"}, {}, 2, {"--crf", "--quality"}},
        {"a quality for video", {"--quality", "80", "{dir}/show.mp4"}, {}, 2, {"--quality", "--crf"}},
        {"a steady rate for a GIF", {"--fps", "50", "{dir}/show.gif"}, {}, 2, {"--fps"}},
        {"a steady rate of none", {"--fps", "0", "{dir}/show.mp4"}, {}, 2, {"--fps"}},
        {"lossless PNG frames", {"--lossless", "{dir}/frames/"}, {}, 2, {"--lossless"}},
        {"an MP4 in an unwritable directory",
         {"{dir}/locked/show.mp4"},
         Unprivileged(),
         1,
         {"locked/show.mp4", "Permission denied"}},
        {"a WebP in an unwritable directory",
         {"{dir}/locked/show.webp"},
         Unprivileged(),
         1,
         {"locked/show.webp", "Permission denied"}},
        {"an MP4 in a missing directory", {"{dir}/nowhere/show.mp4"}, {}, 1, {"nowhere/show.mp4", "No such file"}},
        {"a full disk under the MP4", {"{dir}/old.mp4"}, DiskFullAfter(100'000), 1, {"old.mp4", "File too large"}},
        {"a full disk under the lossless MKV",
         {"--lossless", "{dir}/old.mkv"},
         DiskFullAfter(1'000'000),
         1,
         {"old.mkv", "File too large"}},
        {"a full disk under the WebM",
         {"--scale", "1", "{dir}/old.webm"},
         DiskFullAfter(20'000),
         1,
         {"old.webm", "File too large"}},
        {"a full disk under the WebP", {"{dir}/old.webp"}, DiskFullAfter(4'000), 1, {"old.webp", "File too large"}},
    };
    std::map<std::string, std::string> oldFiles;
    for (const char* name : {"old.mp4", "old.mkv", "old.webm", "old.webp"})
        oldFiles[name] = std::string("the old ") + name;
    for (const FailureCase& c : cases) {
        test::ScratchDirectory directory;
        test::SetUpFailureDirectory(directory, oldFiles);
        test::ExpectCleanFailure(c, directory, oldFiles, {"--key-at", "3000"});
    }
}

// The installed libraries have every encoder the formats need (what
// tools/deps/video.txt installs); a missing one is named in the message.
TEST(VideoFailures, AMissingEncoderIsNamed) {
    for (record::OutputFormat format :
         {record::OutputFormat::Mp4, record::OutputFormat::Matroska, record::OutputFormat::WebM}) {
        for (bool lossless : {false, true}) {
            const char* encoder = record::CodingFor(format, lossless).encoder;
            EXPECT_TRUE(record::VideoEncoder::HasEncoder(encoder)) << encoder << " is missing";
        }
    }
    test::ScratchDirectory directory;
    record::VideoCoding missing = record::CodingFor(record::OutputFormat::Mp4, false);
    missing.encoder = "libnonesuch264";
    try {
        record::AtomicFile file(directory.Path("show.mp4"));
        record::VideoEncoder encoder(file, missing, 18, {320, 200}, {320, 200}, {1, 70});
        ADD_FAILURE() << "an encoder that is not there opened";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("show.mp4"), std::string::npos) << message;
        EXPECT_NE(message.find("libnonesuch264"), std::string::npos) << message;
        EXPECT_NE(message.find("H.264"), std::string::npos) << message;
    }
    EXPECT_TRUE(directory.Listing().empty()) << "the file appeared";
}

// Ctrl-C while the show plays into a video or a WebP: the run stops, says
// so, and leaves the old file; a kill leaves it too (the new file has no
// name until it is whole).
TEST(VideoFailures, AnInterruptOrAKillLeavesTheOldFile) {
    const char* outputs[] = {"old.mp4", "old.mkv", "old.webm", "old.webp"};
    for (const char* output : outputs) {
        for (int signal : {SIGINT, SIGKILL}) {
            const std::string what = std::string(output) + (signal == SIGINT ? " interrupted" : " killed");
            test::ScratchDirectory directory;
            test::WriteFile(directory.Path(output), "the old file");
            test::RecorderProcess recorder({"--hold", "3600000", "--quiet", directory.Path(output)});
            ASSERT_TRUE(recorder.WaitUntilCatching(SIGINT, 10s)) << what << ": " << recorder.Wait().errors;
            std::this_thread::sleep_for(300ms);
            recorder.Signal(signal);
            test::RecorderRun run = recorder.Wait();
            if (signal == SIGKILL) {
                EXPECT_EQ(run.killedBy, SIGKILL) << what << ": " << run.errors;
            } else {
                EXPECT_EQ(run.exitStatus, 128 + SIGINT) << what << ": " << run.errors;
                EXPECT_NE(run.errors.find("interrupted"), std::string::npos) << what << ": " << run.errors;
            }
            EXPECT_EQ(directory.Listing(), std::vector<std::string>{output}) << what;
            EXPECT_EQ(test::ReadFile(directory.Path(output)), "the old file") << what;
        }
    }
}

TEST(VideoOutputTarget, AnOldFileIsReplacedWhole) {
    for (const char* output : {"old.mp4", "old.webp"}) {
        test::ScratchDirectory directory;
        test::WriteFile(directory.Path(output), "the old file");
        test::RecorderRun run = test::RunRecorder({"--key-at", "0", "--scale", "1", directory.Path(output)});
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        EXPECT_TRUE(run.errors.empty()) << run.errors;
        EXPECT_EQ(directory.Listing(), std::vector<std::string>{output}) << "a temporary file is left";
        EXPECT_GT(test::ReadFile(directory.Path(output)).size(), 1000u) << output;
    }
}

// A pipe where the name leads (here /dev/stdout) gets the video as it
// is finished, the same bytes a file gets: the container is made whole
// in memory first, fast start and all.
TEST(VideoOutputTarget, APipeGetsTheBytesAFileGets) {
    for (const char* name : {"show.mp4", "show.webp"}) {
        test::ScratchDirectory directory;
        const std::string format = std::string(name).substr(5);
        test::RecorderRun toFile = test::RunRecorder({"--key-at", "0", "--scale", "1", directory.Path(name)});
        std::string piped;
        test::RecorderLimits limits;
        limits.onStandardOutput = [&](const uint8_t* bytes, size_t size) {
            piped.append(reinterpret_cast<const char*>(bytes), size);
            return true;
        };
        test::RecorderRun toPipe =
            test::RunRecorder({"--key-at", "0", "--scale", "1", "--format", format, "/dev/stdout"}, limits);
        ASSERT_EQ(toFile.exitStatus, 0) << toFile.errors;
        ASSERT_EQ(toPipe.exitStatus, 0) << toPipe.errors;
        EXPECT_GT(piped.size(), 1000u) << name;
        EXPECT_TRUE(piped == test::ReadFile(directory.Path(name))) << name << ": the pipe got other bytes";
    }
}

}  // namespace
