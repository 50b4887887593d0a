#include "recorder_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test {

namespace {

constexpr uid_t kNobody = 65534;

// The recorder's argv for execv: its path, then `arguments`.
struct RecorderArgv {
    explicit RecorderArgv(const std::vector<std::string>& arguments, const std::string& program = "")
        : words{program.empty() ? std::string(ZINTHOS_RECORD_PATH) : program} {
        words.insert(words.end(), arguments.begin(), arguments.end());
        for (std::string& word : words) pointers.push_back(word.data());
        pointers.push_back(nullptr);
    }
    std::vector<std::string> words;
    std::vector<char*> pointers;
};

}  // namespace

RecorderRun RunRecorder(const std::vector<std::string>& arguments, const RecorderLimits& limits) {
    ScratchDirectory scratch;
    const std::string errorsPath = scratch.Path("stderr");
    RecorderArgv argv(arguments, limits.program);

    int pipeEnds[2] = {-1, -1};
    if (limits.onStandardOutput && pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        int out = limits.onStandardOutput ? pipeEnds[1]
                                          : open(limits.standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (limits.onStandardOutput) close(pipeEnds[0]);
        if (limits.umask) umask(mode_t(*limits.umask));
        if (limits.fileSizeLimitBytes != 0) {
            // Past the limit a write fails with EFBIG, as on a full disk
            // (the signal the kernel would send is ignored).
            rlimit limit{limits.fileSizeLimitBytes, limits.fileSizeLimitBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        }
        if (limits.unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
        if (!limits.workingDirectory.empty() && chdir(limits.workingDirectory.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : limits.environment) setenv(name.c_str(), value.c_str(), 1);
        execv(argv.pointers[0], argv.pointers.data());
        _exit(127);
    }
    if (limits.onStandardOutput) {
        close(pipeEnds[1]);
        std::vector<uint8_t> buffer(1 << 20);
        ssize_t got;
        while ((got = read(pipeEnds[0], buffer.data(), buffer.size())) != 0) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 || !limits.onStandardOutput(buffer.data(), size_t(got))) break;
        }
        close(pipeEnds[0]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    RecorderRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.errors = ReadFile(errorsPath);
    return run;
}

RecorderProcess::RecorderProcess(const std::vector<std::string>& arguments) {
    const std::string errorsPath = scratch.Path("stderr");
    RecorderArgv argv(arguments);
    pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int out = open("/dev/null", O_WRONLY);
        int err = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv.pointers[0], argv.pointers.data());
        _exit(127);
    }
}

RecorderProcess::~RecorderProcess() {
    if (ended) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void RecorderProcess::Signal(int signal) {
    if (!ended) kill(pid, signal);
}

bool RecorderProcess::WaitUntilCatching(int signal, std::chrono::milliseconds patience) {
    // /proc/PID/status lists the caught signals as a hex mask, bit n-1
    // for signal n.
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(status);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("SigCgt:", 0) != 0) continue;
            unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            if (caught >> (signal - 1) & 1) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

RecorderRun RecorderProcess::Wait() {
    if (ended) return *ended;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    RecorderRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.errors = ReadFile(scratch.Path("stderr"));
    ended = run;
    return run;
}

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zinthos-record-test.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    // Reachable by an unprivileged run of the recorder.
    chmod(path.c_str(), 0777);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::all, ignored);
    for (auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) {
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::all, ignored);
    }
    std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> ScratchDirectory::Listing(const std::string& subdirectory) const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (auto& entry :
         std::filesystem::directory_iterator(subdirectory.empty() ? path : Path(subdirectory), ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

}  // namespace test
