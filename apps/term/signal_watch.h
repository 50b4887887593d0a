// The signals that end or resize the show, taken on a thread of their
// own (signal_thread.h): SIGINT, SIGTERM, SIGHUP (the terminal closed) and
// SIGQUIT end it in order, so that the terminal is given back; SIGWINCH
// resizes it.
#pragma once

#include <functional>

namespace term {

// Blocks the signals in the calling thread and every thread it starts
// from now on, and ignores SIGPIPE (a closed line is seen by the write).
// Called first thing in main.
void BlockSignals();

// Starts the thread. `end` runs on it for each ending signal, `resize` for
// each SIGWINCH. It lives as long as the process.
void WatchSignals(std::function<void(int)> end, std::function<void()> resize);

}  // namespace term
