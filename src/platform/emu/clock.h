// The machine's relation to wall time.
#pragma once

#include <chrono>
#include <cstdint>

namespace emu {

// Holds machine time to a host's clock. Without one, machine time jumps:
// the machine runs as fast as the host can run it.
struct Clock {
    virtual ~Clock() = default;
    // When the program starts.
    virtual void Start() {}
    // At every frame end and at the program's end: returns once wall time
    // has reached machine time `machineNs`. A host that sleeps sleeps here;
    // one that must not block yields here.
    virtual void WaitUntil(uint64_t machineNs) = 0;
};

// Machine time keeps pace with wall time: ahead of it, the thread sleeps.
struct RealTimeClock : Clock {
    std::chrono::steady_clock::time_point start;
    void Start() override;
    void WaitUntil(uint64_t machineNs) override;
};

}  // namespace emu
