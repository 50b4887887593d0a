#include "termination_signals.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

namespace window {

namespace {

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void BlockTerminationSignals() {
    sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void TerminationSignals::Watch(std::function<void(int)> received) {
    {
        std::lock_guard lock(mutex);
        callback = std::move(received);
    }
    // The thread lives as long as the process: it is blocked in sigwait
    // when the program ends.
    std::thread([this] {
        sigset_t set = TerminationSet();
        int number = 0;
        while (sigwait(&set, &number) != 0) {
        }
        signal.store(number);
        std::lock_guard lock(mutex);
        if (callback) callback(number);
    }).detach();
}

void TerminationSignals::Silence() {
    std::lock_guard lock(mutex);
    callback = nullptr;
}

}  // namespace window
