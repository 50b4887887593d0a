// What goes wrong: one clear message on standard error, a non-zero exit,
// and nothing left behind; a file that was there stays as it was unless
// it is replaced whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "failure_cases.h"
#include "recorder_process.h"

namespace {

using test::DiskFullAfter;
using test::FailureCase;
using test::Unprivileged;

TEST(RecordFailures, GiveOneMessageAnExitStatusAndLeaveNothingBehind) {
    const FailureCase cases[] = {
        {"an unwritable directory",
         {"{dir}/locked/show.gif"},
         Unprivileged(),
         1,
         {"locked/show.gif", "Permission denied"}},
        {"frames into an unwritable directory",
         {"{dir}/locked/"},
         Unprivileged(),
         1,
         {"locked", "Permission denied"}},
        {"a missing directory", {"{dir}/nowhere/show.gif"}, {}, 1, {"nowhere/show.gif", "No such file"}},
        {"no format in the name", {"{dir}/show.avi"}, {}, 2, {"show.avi", "--format"}},
        {"a GIF onto a directory", {"--format", "gif", "{dir}/locked"}, {}, 1, {"locked", "Is a directory"}},
        {"an 8x8 font of the wrong size",
         {"--font8", "{dir}/font1000.bin", "{dir}/show.gif"},
         {},
         1,
         {"font1000.bin", "2048 bytes", "1000"}},
        {"an 8x16 font of the wrong size",
         {"--font16", "{dir}/font2048.bin", "{dir}/show.gif"},
         {},
         1,
         {"font2048.bin", "4096 bytes", "2048"}},
        {"a missing font", {"--font16", "{dir}/none.bin", "{dir}/show.gif"}, {}, 1, {"none.bin", "No such file"}},
        {"an unknown option", {"--frobnicate", "{dir}/show.gif"}, {}, 2, {"--frobnicate"}},
        {"a bad number", {"--hold", "soon", "{dir}/show.gif"}, {}, 2, {"--hold"}},
        {"a full disk under the GIF", {"{dir}/old.gif"}, DiskFullAfter(40'000), 1, {"old.gif", "File too large"}},
        {"a full disk under the GIF, with a timeline",
         {"--timeline", "{dir}/old.csv", "{dir}/old.gif"},
         DiskFullAfter(40'000),
         1,
         {"old.gif", "File too large"}},
        {"a full disk under the frames", {"{dir}/frames/"}, DiskFullAfter(1'000), 1, {"frames", "File too large"}},
        {"a full disk under the timeline",
         {"--timeline", "{dir}/old.csv", "-"},
         DiskFullAfter(10'000),
         1,
         {"old.csv", "File too large"}},
        {"a screenshot after the end",
         {"--key-at", "0", "--at", "20000", "{dir}/late.png"},
         {},
         1,
         {"late.png", "ended at"}},
    };
    const std::map<std::string, std::string> oldFiles = {
        {"font1000.bin", std::string(1000, '\x55')},
        {"font2048.bin", std::string(2048, '\x55')},
        {"old.gif", "the old GIF"},
        {"old.csv", "the old timeline"},
    };
    for (const FailureCase& c : cases) {
        test::ScratchDirectory directory;
        test::SetUpFailureDirectory(directory, oldFiles);
        test::ExpectCleanFailure(c, directory, oldFiles);
    }
}

TEST(RecordFailures, AClosedOrFullStandardOutputIsAnError) {
    test::RecorderLimits limits;
    limits.standardOutput = "/dev/full";
    test::RecorderRun run = test::RunRecorder({"--key-at", "0", "-"}, limits);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("standard output: No space left on device"), std::string::npos) << run.errors;

    // A reader that goes away early, as a video encoder that fails.
    limits = {};
    size_t taken = 0;
    limits.onStandardOutput = [&](const uint8_t*, size_t size) { return (taken += size) < 1'000'000; };
    run = test::RunRecorder({"--key-at", "0", "-"}, limits);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("standard output: Broken pipe"), std::string::npos) << run.errors;
}

TEST(RecordOutput, ReplacesAnOldFileWholeWithTheUsersPermissions) {
    test::ScratchDirectory directory;
    const std::string path = directory.Path("old.gif");
    test::WriteFile(path, "the old GIF");
    test::RecorderLimits limits;
    limits.umask = 027;
    test::RecorderRun run = test::RunRecorder({"--key-at", "0", path}, limits);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << "nothing on standard error when it is no terminal: " << run.errors;
    EXPECT_EQ(test::ReadFile(path).substr(0, 6), "GIF89a");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"old.gif"}) << "a temporary file is left";

    // New frames directories get the same treatment.
    run = test::RunRecorder({"--key-at", "0", "--changed-only", directory.Path("frames/")}, limits);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_EQ(stat(directory.Path("frames").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0750u);
    ASSERT_EQ(stat(directory.Path("frames/frame-00000.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

}  // namespace
