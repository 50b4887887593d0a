#include "signal_watch.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

namespace term {

namespace {

sigset_t WatchedSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaddset(&set, number);
    return set;
}

}  // namespace

void BlockSignals() {
    sigset_t set = WatchedSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

void WatchSignals(std::function<void(int)> end, std::function<void()> resize) {
    std::thread([end = std::move(end), resize = std::move(resize)] {
        sigset_t set = WatchedSet();
        while (true) {
            int number = 0;
            if (sigwait(&set, &number) != 0) continue;
            if (number == SIGWINCH) {
                if (resize) resize();
            } else if (end) {
                end(number);
            }
        }
    }).detach();
}

}  // namespace term
