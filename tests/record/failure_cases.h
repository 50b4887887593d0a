// The shape of the recorder's failure tests: a run that must fail with
// one clear message and an exit status, and leave its scratch directory
// as it found it (no new file, no old file touched, nothing in an
// unwritable "locked" subdirectory).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "recorder_process.h"

namespace test {

struct FailureCase {
    const char* what;
    std::vector<std::string> arguments;  // {dir} stands for the scratch directory
    RecorderLimits limits;
    int exitStatus;
    std::vector<std::string> mentions;  // what the message must say
};

RecorderLimits Unprivileged();
// A file that cannot grow past `bytes`, as on a full disk: writes fail
// with EFBIG (the tests need no root and no small file system for it).
RecorderLimits DiskFullAfter(uint64_t bytes);

// A scratch directory with an unwritable "locked" subdirectory and the
// files `oldFiles` (name and contents) in it.
void SetUpFailureDirectory(const ScratchDirectory& directory, const std::map<std::string, std::string>& oldFiles);

// Runs the recorder with `leading` and then the case's arguments in
// `directory` (set up as above) and checks the message, the exit status
// and that nothing appeared, went or changed.
void ExpectCleanFailure(const FailureCase& c, const ScratchDirectory& directory,
                        const std::map<std::string, std::string>& oldFiles,
                        const std::vector<std::string>& leading = {});

}  // namespace test
