/*
 * Blocks signals and collects them with sigwait on a detached thread. Blocking comes first, so
 * that they stay pending until that thread takes them.
 */
#include "signal_thread.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

namespace host {

namespace {

sigset_t SetOf(std::span<const int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (int number : signals) sigaddset(&set, number);
    return set;
}

}  // namespace

void BlockSignals(std::span<const int> signals) {
    sigset_t set = SetOf(signals);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void WatchSignals(std::span<const int> signals, std::function<bool(int)> received) {
    // The thread owns its set and callback, so the caller's span may end once this returns.
    std::thread([set = SetOf(signals), received = std::move(received)] {
        bool waiting = true;
        while (waiting) {
            int number = 0;
            if (sigwait(&set, &number) == 0) waiting = received(number);
        }
    }).detach();
}

}  // namespace host
