/*
 * Creates scratch folders with unique names and spawns a program whose standard streams are tied
 * to files, polling until it ends or its deadline passes. Files rather than pipes mean the child
 * cannot block on a full pipe while the parent only polls. They are read back once the wait is
 * over.
 */
#include "program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "advert/advert_file_text.h"

extern char** environ;

namespace test {

namespace fs = std::filesystem;

constexpr auto kDeadline = std::chrono::seconds(20);

Scratch::Scratch(const std::string& name) {
    std::string pattern = (fs::path(testing::TempDir()) / (name + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so it needs a writable string and not a temporary's
    // constant text.
    dir = ::mkdtemp(pattern.data());
}

Scratch::~Scratch() { fs::remove_all(dir); }

std::vector<std::string> Scratch::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ProgramRun RunProgram(std::vector<std::string> arguments, const Scratch& workDir, const Scratch& captureDir) {
    const std::string out = captureDir / "out", errors = captureDir / "errors";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child carries out these actions in the order added, so the capture files are opened
    // before its folder changes.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.dir.c_str());
    std::vector<char*> argv;
    // The pointers lead into `arguments`, this function's own copy, which must stay unchanged
    // until the spawn.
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
                // Reaps the killed child and fills in `status`: SIGKILL is 9, so the run reports
                // 137.
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = FileText(out);
    run.errors = FileText(errors);
    return run;
}

}  // namespace test
