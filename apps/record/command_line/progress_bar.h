// Progress on standard error while a terminal watches: a bar with the
// machine time reached. Silent when standard error is not a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace record {

class ProgressBar {
public:
    // `enabled`: draw at all (a terminal, and no --quiet).
    ProgressBar(std::FILE* terminal, bool enabled);
    ~ProgressBar() { Finish(); }  // an error's message gets a clean line
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    // The machine time reached, and where the recording should end if
    // known (the key's time); the bar fills towards it.
    void Update(uint64_t nowNs, std::optional<uint64_t> endNs);
    // Clears the bar's line.
    void Finish();

private:
    std::FILE* terminal;
    bool enabled;
    bool drawn = false;
    std::chrono::steady_clock::time_point lastDrawn;
};

// True when `stream` is a terminal.
bool IsTerminal(std::FILE* stream);

}  // namespace record
