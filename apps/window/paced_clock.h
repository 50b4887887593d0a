// The emulated PC's clock in the window: machine time keeps pace with
// wall time. The machine runs ahead as fast as the host can run it, and at
// every frame end the clock sleeps until wall time has caught up; that
// frame is then due on the screen.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/emu/clock.h"

namespace window {

class PacedClock : public emu::Clock {
public:
    using WallTime = std::chrono::steady_clock::time_point;

    // From any thread: wakes the machine's thread from its sleep for good;
    // the display ends the run at the frame end it is woken at.
    void RequestStop();
    bool StopRequested();

    // Wall time at machine time 0.
    WallTime StartTime() const { return start; }

    void Start() override;
    void WaitUntil(uint64_t machineNs) override;

private:
    WallTime start = std::chrono::steady_clock::now();
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
};

}  // namespace window
