// The emulated PC's clock in the window: machine time keeps pace with
// wall time. The machine runs ahead as fast as the host can run it, and at
// every frame end the clock sleeps until wall time has caught up; that
// frame is then on the screen and the keys pressed meanwhile go in.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "clock.h"
#include "key_press.h"

namespace window {

class PacedClock : public emu::Clock {
public:
    using WallTime = std::chrono::steady_clock::time_point;

    // Called on the machine's thread each time wall time has caught up
    // with a frame end, before the keys go in.
    std::function<void()> caughtUp;

    // From any thread: a key press for the machine, delivered at the next
    // frame end.
    void QueueKey(const KeyPress& press);
    // From any thread: wakes the machine's thread and ends the run at the
    // next frame end (Sync throws emu::RunStopped).
    void RequestStop();
    bool StopRequested();

    // Sleeps until wall time reaches machine time `ns`; false when a stop
    // was requested first.
    bool SleepUntilMachineTime(uint64_t ns);

    WallTime Start() const { return start; }

    void Begin(emu::Machine& machine) override;
    void Sync(emu::Machine& machine) override;

private:
    WallTime start = std::chrono::steady_clock::now();
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::vector<KeyPress> queued;
    std::vector<KeyPress> delivering;  // the machine thread's copy of `queued`
};

}  // namespace window
