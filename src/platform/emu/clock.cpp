#include "clock.h"

#include <thread>

#include "machine.h"

namespace emu {

void RealTimeClock::Begin(Machine&) { start = std::chrono::steady_clock::now(); }

void RealTimeClock::Sync(Machine& machine) {
    std::this_thread::sleep_until(start + std::chrono::nanoseconds(machine.time.now));
}

}  // namespace emu
