#include "failure_cases.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

namespace test {

RecorderLimits Unprivileged() {
    RecorderLimits limits;
    limits.unprivileged = true;
    return limits;
}

RecorderLimits DiskFullAfter(uint64_t bytes) {
    RecorderLimits limits;
    limits.fileSizeLimitBytes = bytes;
    return limits;
}

void SetUpFailureDirectory(const ScratchDirectory& directory, const std::map<std::string, std::string>& oldFiles) {
    mkdir(directory.Path("locked").c_str(), 0555);
    for (const auto& [name, contents] : oldFiles) WriteFile(directory.Path(name), contents);
}

void ExpectCleanFailure(const FailureCase& c, const ScratchDirectory& directory,
                        const std::map<std::string, std::string>& oldFiles, const std::vector<std::string>& leading) {
    const std::vector<std::string> before = directory.Listing();
    std::vector<std::string> arguments = leading;
    for (std::string argument : c.arguments) {
        size_t at = argument.find("{dir}");
        if (at != std::string::npos) argument.replace(at, 5, directory.path);
        arguments.push_back(argument);
    }
    RecorderRun run = RunRecorder(arguments, c.limits);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what << ": " << run.errors;
    for (const std::string& part : c.mentions) {
        EXPECT_NE(run.errors.find(part), std::string::npos) << c.what << ": " << run.errors;
    }
    // A usage error adds CLI11's pointer to --help; anything else is one line.
    size_t lines = std::count(run.errors.begin(), run.errors.end(), '\n');
    EXPECT_EQ(lines, c.exitStatus == 2 ? 2u : 1u) << c.what << ": " << run.errors;
    EXPECT_EQ(directory.Listing(), before) << c.what << ": files appeared or went";
    EXPECT_TRUE(directory.Listing("locked").empty()) << c.what;
    for (const auto& [name, contents] : oldFiles) {
        EXPECT_EQ(ReadFile(directory.Path(name)), contents) << c.what << ": " << name << " changed";
    }
}

}  // namespace test
