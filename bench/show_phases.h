// The machine time of each phase of the show, told apart by what the
// program does on the buses (mode sets, DAC writes, timer reads, font
// queries, key looks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct ShowPhase {
    std::string name;   // one word, for a benchmark's name
    std::string label;  // what a reader sees
    double machineMs;
};

// Plays the whole show once on the virtual clock, with a key typed before
// the start, and splits its machine time into phases; the last one is the
// whole show. Empty (with a message on stderr) when the show did not run
// the way the phases assume.
std::vector<ShowPhase> MeasureShowPhases();

}  // namespace bench
