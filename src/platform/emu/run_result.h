// How a run of a program on the emulated PC ended.
#pragma once

#include <cstdint>

namespace emu {

struct RunResult {
    bool exited = false;  // false: stopped by the clock or a sink
    uint8_t exitCode = 0;
    uint64_t endNs = 0;  // machine time at the end
};

}  // namespace emu
