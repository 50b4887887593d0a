// Machine time held to wall time for a show watched live: at every frame
// end the show's thread sleeps until wall time has caught up. Stop wakes
// it at once, so that a caller who hangs up ends the show without delay.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/emu/clock.h"

namespace term {

class WallClock : public emu::Clock {
public:
    void Start() override;
    void WaitUntil(uint64_t machineNs) override;
    // From any thread: no more waiting, now or later.
    void Stop();
    bool Stopped();

private:
    std::mutex mutex;
    std::condition_variable wake;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool stopped = false;
};

}  // namespace term
