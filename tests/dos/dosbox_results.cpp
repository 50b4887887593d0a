#include "dosbox_results.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace dosconformance {

DosboxRun Run(const std::string& batch) {
    const char* results = std::getenv("ZINTHOS_DOSBOX_RESULTS");
    std::filesystem::path root = results ? results : ".";
    DosboxRun run;
    run.drive = root / batch / "drive";
    std::optional<std::string> skipped = ReadLine(root / batch / "SKIPPED");
    if (skipped) run.skipped = *skipped;
    return run;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

std::optional<MachineState> ParseReport(const std::string& line) {
    MachineState state;
    char vector[16] = {};
    if (std::sscanf(line.c_str(), "mode %x rows %u int1B %15s", &state.mode, &state.rows, vector) != 3) {
        return std::nullopt;
    }
    state.breakVector = vector;
    return state;
}

}  // namespace dosconformance
