// What the DOSBox runs (run_dosbox.sh, one per batch file) left behind:
// drive C: of each run, under the directory in $ZINTHOS_DOSBOX_RESULTS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dosconformance {

struct DosboxRun {
    std::filesystem::path drive;
    std::optional<std::string> skipped;  // why DOSBox did not run
};

// The run of one batch file, by its name without .BAT ("FRAMES").
DosboxRun Run(const std::string& batch);

// A file's bytes; nullopt when it is missing.
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file);

// A text file's first line, without its line end and trailing blanks;
// nullopt when the file is missing.
std::optional<std::string> ReadLine(const std::filesystem::path& file);

// A line of REPORT.COM: "mode 03 rows 25 int1B F000:FF53".
struct MachineState {
    unsigned mode = 0;
    unsigned rows = 0;
    std::string breakVector;
};
std::optional<MachineState> ParseReport(const std::string& line);

}  // namespace dosconformance

// Skips the test when the batch file's DOSBox run could not happen.
#define SKIP_WITHOUT_DOSBOX(run)                           \
    do {                                                   \
        if ((run).skipped) GTEST_SKIP() << *(run).skipped; \
    } while (0)
