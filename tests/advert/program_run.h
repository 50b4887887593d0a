// A program of the project run as a user runs it, for the tests of its
// command line: a scratch folder of the test's own, and one run with its
// outputs caught.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// A folder under the test's temporary directory, gone with the object.
struct Scratch {
    std::filesystem::path dir;
    explicit Scratch(const std::string& name);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;
};

struct ProgramRun {
    int status = -1;  // 128 + the signal when one ended it; -1 when it could not start
    std::string out;
    std::string errors;
};

// Runs `arguments` (the program first) in `workDir` with standard input
// empty, its outputs caught in files in `captureDir`. A program still
// running after 20 s (one that went on to play the show) is killed.
ProgramRun RunProgram(std::vector<std::string> arguments, const Scratch& workDir, const Scratch& captureDir);

}  // namespace test
