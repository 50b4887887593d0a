// Runs the zinthos-record program as a user would, and what it left.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct RecorderRun {
    int exitStatus = -1;  // -1: killed by a signal
    int killedBy = 0;     // the signal that killed it, if one did
    std::string errors;   // standard error
};

struct RecorderLimits {
    std::string standardOutput = "/dev/null";  // a file to take standard output
    uint64_t fileSizeLimitBytes = 0;           // a disk that fills up after so many bytes of a file
    bool unprivileged = false;                 // run as nobody when the tests run as root
    std::optional<unsigned> umask;             // the umask the program starts with
    // When set, standard output is a pipe and this reads it as it comes;
    // returning false closes the pipe, as a reader that goes away.
    std::function<bool(const uint8_t* bytes, size_t size)> onStandardOutput;
    std::string program;                                           // another copy of the recorder to run
    std::string workingDirectory;                                  // where it runs; the tests' own by default
    std::vector<std::pair<std::string, std::string>> environment;  // set for the run
};

RecorderRun RunRecorder(const std::vector<std::string>& arguments, const RecorderLimits& limits = {});

// A directory of its own for a test, removed with all in it afterwards.
struct ScratchDirectory {
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::string Path(const std::string& name) const { return path + "/" + name; }
    // The names in the directory (hidden ones too), sorted.
    std::vector<std::string> Listing(const std::string& subdirectory = "") const;
    std::string path;
};

// The recorder running in the background, standard output to /dev/null,
// for a test to act on while it runs.
class RecorderProcess {
public:
    explicit RecorderProcess(const std::vector<std::string>& arguments);
    ~RecorderProcess();  // kills it if it still runs
    RecorderProcess(const RecorderProcess&) = delete;
    RecorderProcess& operator=(const RecorderProcess&) = delete;

    void Signal(int signal);
    // Until the process catches `signal` (its handler is in place, which
    // happens once its outputs are open and the show is about to start);
    // false if it ended or took longer than `patience`.
    bool WaitUntilCatching(int signal, std::chrono::milliseconds patience);
    RecorderRun Wait();  // until it has ended

private:
    ScratchDirectory scratch;  // for its standard error
    int pid = -1;
    std::optional<RecorderRun> ended;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);

}  // namespace test
