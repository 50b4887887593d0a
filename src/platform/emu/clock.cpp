#include "platform/emu/clock.h"

#include <thread>

namespace emu {

void RealTimeClock::Start() { start = std::chrono::steady_clock::now(); }

void RealTimeClock::WaitUntil(uint64_t machineNs) {
    std::this_thread::sleep_until(start + std::chrono::nanoseconds(machineNs));
}

}  // namespace emu
