// SIGINT and SIGTERM, taken on a thread of their own (signal_thread.h), so
// that they can end the program in an orderly way (the window closed, the
// desktop restored) instead of killing it in the middle of a drawing call.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace window {

// Blocks both signals in the calling thread and in every thread it starts
// from now on. Called first thing in main.
void BlockTerminationSignals();

class TerminationSignals {
public:
    // Starts waiting for the signals; `received` runs on the waiting thread
    // with the signal number, once.
    void Watch(std::function<void(int)> received);
    // From now on a signal is only recorded; `received` is not called
    // (nor running) after this returns.
    void Silence();
    // The signal that came, or 0.
    int Received() const { return signal.load(); }

private:
    std::atomic<int> signal{0};
    std::mutex mutex;
    std::function<void(int)> callback;
};

}  // namespace window
