// The machine's relation to wall time.
#pragma once

#include <chrono>
#include <cstdint>

namespace emu {

struct Machine;

// Thrown by a clock (or a frame sink) to end a run before the program
// ends it; RunProgram reports the run as stopped.
struct RunStopped {};

struct Clock {
    virtual ~Clock() = default;
    // When the program starts.
    virtual void Begin(Machine&) {}
    // After every frame, with machine time at the frame's end. The place to
    // let wall time catch up and to hand host input to the machine.
    virtual void Sync(Machine& machine) = 0;
    // When the program has ended, with machine time at its end (not called
    // for a stopped run). Must not throw.
    virtual void End(Machine&) {}
};

// Time jumps: the machine runs as fast as the host can run it.
struct VirtualClock : Clock {
    void Sync(Machine&) override {}
};

// Machine time keeps pace with wall time: ahead of it, the host sleeps.
struct RealTimeClock : Clock {
    std::chrono::steady_clock::time_point start;
    void Begin(Machine&) override;
    void Sync(Machine& machine) override;
    void End(Machine& machine) override { Sync(machine); }
};

}  // namespace emu
