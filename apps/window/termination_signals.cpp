#include "termination_signals.h"

#include <signal.h>

#include "signal_thread.h"

namespace window {

namespace {

constexpr int kTermination[] = {SIGINT, SIGTERM};

}  // namespace

void BlockTerminationSignals() { host::BlockSignals(kTermination); }

void TerminationSignals::Watch(std::function<void(int)> received) {
    {
        std::lock_guard lock(mutex);
        callback = std::move(received);
    }
    // The first signal ends the program; the thread waits for no other.
    host::WatchSignals(kTermination, [this](int number) {
        signal.store(number);
        std::lock_guard lock(mutex);
        if (callback) callback(number);
        return false;
    });
}

void TerminationSignals::Silence() {
    std::lock_guard lock(mutex);
    callback = nullptr;
}

}  // namespace window
