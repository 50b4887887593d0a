#include "platform/emu/clock.h"

namespace emu {

void RealTimeClock::Start() {
    std::lock_guard lock(mutex);
    start = std::chrono::steady_clock::now();
}

void RealTimeClock::WaitUntil(uint64_t machineNs) {
    std::unique_lock lock(mutex);
    wake.wait_until(lock, start + std::chrono::nanoseconds(machineNs), [this] { return stop; });
}

void RealTimeClock::RequestStop() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
}

void RealTimeClock::Resume() {
    std::lock_guard lock(mutex);
    stop = false;
}

bool RealTimeClock::StopRequested() {
    std::lock_guard lock(mutex);
    return stop;
}

}  // namespace emu
