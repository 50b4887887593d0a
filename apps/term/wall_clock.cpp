#include "wall_clock.h"

namespace term {

void WallClock::Start() {
    std::lock_guard lock(mutex);
    start = std::chrono::steady_clock::now();
}

void WallClock::WaitUntil(uint64_t machineNs) {
    std::unique_lock lock(mutex);
    wake.wait_until(lock, start + std::chrono::nanoseconds(machineNs), [this] { return stopped; });
}

void WallClock::Stop() {
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    wake.notify_all();
}

bool WallClock::Stopped() {
    std::lock_guard lock(mutex);
    return stopped;
}

}  // namespace term
