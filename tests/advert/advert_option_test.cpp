// --advert FILE with a faulty file, for each program that shows the show:
// every fault on standard error with its place, exit status 2, nothing on
// standard output and nothing written where the program was told to
// write. A program that went on to play would be killed at a deadline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "advert/advert_file_text.h"
#include "advert_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr auto kDeadline = std::chrono::seconds(20);

struct ProgramRun {
    int status = -1;  // 128 + the signal when one ended it
    std::string out;
    std::string errors;
};

struct Scratch {
    fs::path dir;
    explicit Scratch(const char* name) {
        std::string pattern = (fs::path(testing::TempDir()) / (std::string(name) + "-XXXXXX")).string();
        dir = ::mkdtemp(pattern.data());
    }
    ~Scratch() { fs::remove_all(dir); }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Runs `arguments` (the program first) in `workDir`, standard input
// empty, the outputs caught in `captureDir`.
ProgramRun RunProgram(std::vector<std::string> arguments, const Scratch& workDir, const Scratch& captureDir) {
    const std::string out = captureDir / "out", errors = captureDir / "errors";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.dir.c_str());
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    ProgramRun run;
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        auto until = std::chrono::steady_clock::now() + kDeadline;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = test::FileText(out);
    run.errors = test::FileText(errors);
    return run;
}

struct ProgramCase {
    const char* name;
    std::vector<std::string> command;  // "ADVERT" stands for the file's path
};

class FaultyAdvert : public testing::TestWithParam<ProgramCase> {};

TEST_P(FaultyAdvert, IsAUsageErrorWithEveryFaultAndNothingPlayedOrWritten) {
    Scratch work("advert-option"), capture("advert-option-output");
    const std::string path = work / "my board.toml";
    std::ofstream(path, std::ios::binary) << "[advert]\nlines = [ { font = \"8x9\", x = 1, y = 2, text = \"hi\" } ]\n"
                                             "[times]\nadvert_hold = 3\n";
    std::vector<std::string> command = GetParam().command;
    for (std::string& argument : command) {
        if (argument == "ADVERT") argument = path;
    }

    ProgramRun run = RunProgram(command, work, capture);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find(path + ":2:20: advert.lines, line 1: font is \"8x9\""), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(path + ":4:1: unknown key 'advert_hold' in [times]"), std::string::npos) << run.errors;
    // Each fault once, and nothing else said.
    std::string said;
    for (const advert::Error& error : advert::ReadAdvertFile(path).errors)
        said += advert::FormatError(path, error) + "\n";
    EXPECT_EQ(run.errors, said);
    EXPECT_EQ(work.Names(), std::vector<std::string>{"my board.toml"});
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FaultyAdvert,
    testing::Values(
        ProgramCase{"Recorder", {ZINTHOS_RECORD_PROGRAM, "--advert", "ADVERT", "show.gif", "--timeline", "show.csv"}},
        ProgramCase{"Window", {ZINTHOS_WINDOW_PROGRAM, "--advert", "ADVERT"}},
        ProgramCase{"Terminal", {ZINTHOS_TERM_PROGRAM, "--mode", "ansi", "--advert", "ADVERT"}},
        ProgramCase{"TelnetService", {ZINTHOS_TERM_PROGRAM, "--telnet", "127.0.0.1:47323", "--advert", "ADVERT"}}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

}  // namespace
