#include "signal_watch.h"

#include <signal.h>

#include "signal_thread.h"

namespace term {

namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH};

}  // namespace

void BlockSignals() {
    host::BlockSignals(kWatched);
    signal(SIGPIPE, SIG_IGN);
}

void WatchSignals(std::function<void(int)> end, std::function<void()> resize) {
    host::WatchSignals(kWatched, [end = std::move(end), resize = std::move(resize)](int number) {
        if (number == SIGWINCH) {
            if (resize) resize();
        } else if (end) {
            end(number);
        }
        return true;
    });
}

}  // namespace term
