#include "paced_clock.h"

#include "machine.h"

namespace window {

void PacedClock::QueueKey(const KeyPress& press) {
    std::lock_guard lock(mutex);
    queued.push_back(press);
}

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

bool PacedClock::SleepUntilMachineTime(uint64_t ns) {
    std::unique_lock lock(mutex);
    return !wake.wait_until(lock, start + std::chrono::nanoseconds(ns), [this] { return stop; });
}

void PacedClock::Begin(emu::Machine&) { start = std::chrono::steady_clock::now(); }

void PacedClock::Sync(emu::Machine& machine) {
    if (!SleepUntilMachineTime(machine.time.now)) throw emu::RunStopped{};
    if (caughtUp) caughtUp();
    {
        std::lock_guard lock(mutex);
        delivering.swap(queued);
    }
    // PressKey may call the program's Ctrl-Break handler, so it runs
    // without the lock held.
    for (const KeyPress& press : delivering) machine.PressKey(press.key, press.modifiers);
    delivering.clear();
}

}  // namespace window
