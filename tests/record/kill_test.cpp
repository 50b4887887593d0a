// The recorder stopped by a signal while it writes: Ctrl-C, a termination,
// a hang-up or a kill. What it was writing never appears, an old file in
// its place stays as it was, and no temporary is left beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "recorder_process.h"

namespace {

using namespace std::chrono_literals;

// An hour of key wait: the show runs on for many seconds of host time
// after the delays at which the signals come. The delays count from the
// moment the recorder catches its stop signals (a slow start-up, as
// under a sanitizer, must not let the signal land before that).
const std::vector<std::string> kLongRun = {"--hold", "3600000", "--quiet"};
const std::chrono::milliseconds kDelays[] = {30ms, 300ms};
constexpr auto kStartUpPatience = 10s;

struct OutputCase {
    const char* name;
    std::vector<std::string> arguments;  // {dir} stands for the scratch directory
    bool frameSet;                       // many files, staged in a directory
};

struct SignalCase {
    const char* name;
    int signal;
    int exitStatus;  // what a shell expects: 128 + the signal's number
};

constexpr SignalCase kSignals[] = {
    {"Interrupt", SIGINT, 130}, {"Terminate", SIGTERM, 143}, {"HangUp", SIGHUP, 129}, {"Kill", SIGKILL, -1}};

const OutputCase kOutputs[] = {
    {"GifOverAnOldFile", {"{dir}/old.gif"}, false},
    {"FramesIntoANewDirectory", {"{dir}/frames/"}, true},
    {"NumberedFramesIntoADirectory", {"{dir}/shots/show-%05d.png"}, true},
    {"Screenshot", {"--at", "3000000", "{dir}/shot.png"}, false},
    {"TimelineOverAnOldFile", {"--timeline", "{dir}/old.csv", "-"}, false},
};

struct KillCase {
    OutputCase output;
    SignalCase signal;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.output.name << " " << c.signal.name; }

std::vector<std::string> Arguments(const OutputCase& output, const std::string& directory) {
    std::vector<std::string> filled = kLongRun;
    for (std::string argument : output.arguments) {
        size_t at = argument.find("{dir}");
        if (at != std::string::npos) argument.replace(at, 5, directory);
        filled.push_back(argument);
    }
    return filled;
}

// What a test directory holds before the recorder runs: old files it may
// only replace whole, and a directory for numbered frames with a file of
// the user's in it.
void FillDirectory(const test::ScratchDirectory& directory) {
    test::WriteFile(directory.Path("old.gif"), "the old GIF");
    test::WriteFile(directory.Path("old.csv"), "the old timeline");
    mkdir(directory.Path("shots").c_str(), 0777);
    test::WriteFile(directory.Path("shots/notes.txt"), "the user's notes");
}

void ExpectUntouched(const test::ScratchDirectory& directory, const std::vector<std::string>& before,
                     const std::vector<std::string>& shotsBefore, const std::string& what) {
    EXPECT_EQ(directory.Listing(), before) << what << ": files appeared or went";
    EXPECT_EQ(directory.Listing("shots"), shotsBefore) << what << ": files appeared in shots/";
    EXPECT_EQ(test::ReadFile(directory.Path("old.gif")), "the old GIF") << what;
    EXPECT_EQ(test::ReadFile(directory.Path("old.csv")), "the old timeline") << what;
    EXPECT_EQ(test::ReadFile(directory.Path("shots/notes.txt")), "the user's notes") << what;
}

bool AnyHidden(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name[0] == '.') return true;
    }
    return false;
}

std::vector<std::string> NewNames(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> added;
    for (const std::string& name : after) {
        if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
    }
    return added;
}

class KilledRecorder : public testing::TestWithParam<KillCase> {};

TEST_P(KilledRecorder, LeavesNothingHalfWritten) {
    const KillCase& c = GetParam();
    for (auto delay : kDelays) {
        const std::string what = std::to_string(delay.count()) + " ms in";
        test::ScratchDirectory directory;
        FillDirectory(directory);
        const std::vector<std::string> before = directory.Listing();
        const std::vector<std::string> shotsBefore = directory.Listing("shots");

        test::RecorderProcess recorder(Arguments(c.output, directory.path));
        ASSERT_TRUE(recorder.WaitUntilCatching(SIGTERM, kStartUpPatience))
            << what << ": the recorder never got ready: " << recorder.Wait().errors;
        std::this_thread::sleep_for(delay);
        recorder.Signal(c.signal.signal);
        test::RecorderRun run = recorder.Wait();

        if (c.signal.signal == SIGKILL) {
            ASSERT_EQ(run.killedBy, SIGKILL) << what << ": it ended before the kill: " << run.errors;
        } else {
            // Caught: the run stops at the next frame, says so, and ends
            // as a shell expects of a program the signal stopped.
            ASSERT_EQ(run.exitStatus, c.signal.exitStatus) << what << ": " << run.errors;
            EXPECT_NE(run.errors.find("interrupted"), std::string::npos) << what << ": " << run.errors;
        }
        if (c.signal.signal != SIGKILL || !c.output.frameSet) {
            ExpectUntouched(directory, before, shotsBefore, what);
            continue;
        }
        // A kill cannot be caught: a set of frames leaves its hidden
        // staging directory, and nothing else. The next recording into the
        // same place clears it away.
        for (const std::string& name : NewNames(before, directory.Listing())) {
            EXPECT_EQ(name[0], '.') << what << ": " << name << " appeared";
        }
        for (const std::string& name : NewNames(shotsBefore, directory.Listing("shots"))) {
            EXPECT_EQ(name[0], '.') << what << ": shots/" << name << " appeared";
        }
        std::vector<std::string> again = {"--key-at", "0", "--changed-only", "--quiet"};
        again.push_back(Arguments(c.output, directory.path).back());
        test::RecorderRun rerun = test::RunRecorder(again);
        ASSERT_EQ(rerun.exitStatus, 0) << what << ": " << rerun.errors;
        EXPECT_FALSE(AnyHidden(directory.Listing())) << what << ": a staging directory is left";
        EXPECT_FALSE(AnyHidden(directory.Listing("shots"))) << what << ": a staging directory is left";
    }
}

std::vector<KillCase> AllCases() {
    std::vector<KillCase> cases;
    for (const OutputCase& output : kOutputs) {
        for (const SignalCase& signal : kSignals) cases.push_back({output, signal});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledRecorder, testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.output.name) + info.param.signal.name;
});

}  // namespace
