#include "paced_clock.h"

namespace window {

void PacedClock::RequestStop() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
}

bool PacedClock::StopRequested() {
    std::lock_guard lock(mutex);
    return stop;
}

void PacedClock::Start() { start = std::chrono::steady_clock::now(); }

void PacedClock::WaitUntil(uint64_t machineNs) {
    std::unique_lock lock(mutex);
    wake.wait_until(lock, start + std::chrono::nanoseconds(machineNs), [this] { return stop; });
}

}  // namespace window
