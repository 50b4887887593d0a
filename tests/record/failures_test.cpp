// What goes wrong: one clear message on standard error, a non-zero exit,
// and nothing left behind; a file that was there stays as it was unless
// it is replaced whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "recorder_process.h"

namespace {

struct FailureCase {
    const char* what;
    std::vector<std::string> arguments;  // {dir} stands for the scratch directory
    test::RecorderLimits limits;
    int exitStatus;
    std::vector<std::string> mentions;   // what the message must say
};

std::vector<std::string> InDirectory(const std::vector<std::string>& arguments, const std::string& directory) {
    std::vector<std::string> filled;
    for (std::string argument : arguments) {
        size_t at = argument.find("{dir}");
        if (at != std::string::npos) argument.replace(at, 5, directory);
        filled.push_back(argument);
    }
    return filled;
}

test::RecorderLimits Unprivileged() {
    test::RecorderLimits limits;
    limits.unprivileged = true;
    return limits;
}

test::RecorderLimits DiskFullAfter(uint64_t bytes) {
    test::RecorderLimits limits;
    limits.fileSizeLimitBytes = bytes;
    return limits;
}

TEST(RecordFailures, GiveOneMessageAnExitStatusAndLeaveNothingBehind) {
    const FailureCase cases[] = {
        {"an unwritable directory", {"{dir}/locked/show.gif"}, Unprivileged(), 1, {"locked/show.gif", "Permission denied"}},
        {"frames into an unwritable directory", {"{dir}/locked/"}, Unprivileged(), 1, {"locked", "Permission denied"}},
        {"a missing directory", {"{dir}/nowhere/show.gif"}, {}, 1, {"nowhere/show.gif", "No such file"}},
        {"no format in the name", {"{dir}/show.avi"}, {}, 2, {"show.avi", "--format"}},
        {"a GIF onto a directory", {"--format", "gif", "{dir}/locked"}, {}, 1, {"locked", "Is a directory"}},
        {"an 8x8 font of the wrong size", {"--font8", "{dir}/font1000.bin", "{dir}/show.gif"}, {}, 1,
         {"font1000.bin", "2048 bytes", "1000"}},
        {"an 8x16 font of the wrong size", {"--font16", "{dir}/font2048.bin", "{dir}/show.gif"}, {}, 1,
         {"font2048.bin", "4096 bytes", "2048"}},
        {"a missing font", {"--font16", "{dir}/none.bin", "{dir}/show.gif"}, {}, 1, {"none.bin", "No such file"}},
        {"an unknown option", {"--frobnicate", "{dir}/show.gif"}, {}, 2, {"--frobnicate"}},
        {"a bad number", {"--hold", "soon", "{dir}/show.gif"}, {}, 2, {"--hold"}},
        {"a full disk under the GIF", {"{dir}/old.gif"}, DiskFullAfter(40'000), 1, {"old.gif", "File too large"}},
        {"a full disk under the GIF, with a timeline", {"--timeline", "{dir}/old.csv", "{dir}/old.gif"},
         DiskFullAfter(40'000), 1, {"old.gif", "File too large"}},
        {"a full disk under the frames", {"{dir}/frames/"}, DiskFullAfter(1'000), 1, {"frames", "File too large"}},
        {"a full disk under the timeline", {"--timeline", "{dir}/old.csv", "-"}, DiskFullAfter(10'000), 1,
         {"old.csv", "File too large"}},
        {"a screenshot after the end", {"--key-at", "0", "--at", "20000", "{dir}/late.png"}, {}, 1,
         {"late.png", "ended at"}},
    };
    for (const FailureCase& c : cases) {
        test::ScratchDirectory directory;
        mkdir(directory.Path("locked").c_str(), 0555);
        test::WriteFile(directory.Path("font1000.bin"), std::string(1000, '\x55'));
        test::WriteFile(directory.Path("font2048.bin"), std::string(2048, '\x55'));
        test::WriteFile(directory.Path("old.gif"), "the old GIF");
        test::WriteFile(directory.Path("old.csv"), "the old timeline");
        const std::vector<std::string> before = directory.Listing();

        test::RecorderRun run = test::RunRecorder(InDirectory(c.arguments, directory.path), c.limits);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what << ": " << run.errors;
        for (const std::string& part : c.mentions) {
            EXPECT_NE(run.errors.find(part), std::string::npos) << c.what << ": " << run.errors;
        }
        // A usage error adds CLI11's pointer to --help; anything else is one line.
        size_t lines = std::count(run.errors.begin(), run.errors.end(), '\n');
        EXPECT_EQ(lines, c.exitStatus == 2 ? 2u : 1u) << c.what << ": " << run.errors;
        EXPECT_EQ(directory.Listing(), before) << c.what << ": files appeared or went";
        EXPECT_TRUE(directory.Listing("locked").empty()) << c.what;
        EXPECT_EQ(test::ReadFile(directory.Path("old.gif")), "the old GIF") << c.what;
        EXPECT_EQ(test::ReadFile(directory.Path("old.csv")), "the old timeline") << c.what;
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
