// The machine's relation to wall time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace emu {

// Holds machine time to a host's clock. Without one, machine time jumps:
// the machine runs as fast as the host can run it.
struct Clock {
    virtual ~Clock() = default;
    // When the program starts.
    virtual void Start() {}
    // Returns once wall time has reached machine time `machineNs`: at every
    // frame end that shows something new, before the program looks at the
    // keyboard (for the last frame end passed), and at the program's end.
    // A host that sleeps sleeps here; one that must not block yields here.
    virtual void WaitUntil(uint64_t machineNs) = 0;
    // As WaitUntil, where the program idles in the keyboard BIOS for a key:
    // nothing on the screen can change before one comes, so a host that
    // must not block may sleep until a key is typed (TypeKeyNow), however
    // long, rather than until `machineNs`.
    virtual void WaitForKey(uint64_t machineNs) { WaitUntil(machineNs); }
};

// Machine time keeps pace with wall time: ahead of it, the machine's thread
// sleeps. A stop from another thread wakes it for good, so that a closed
// window or a caller who hangs up ends the show at once; the host's display
// then ends the run at the frame end it woke at. A host that plays the
// show again (the window, when its advert file is saved) takes the stop
// back once the run has ended, and the clock paces the next run from that
// run's start.
class RealTimeClock : public Clock {
public:
    void Start() override;
    void WaitUntil(uint64_t machineNs) override;
    // From any thread.
    void RequestStop();
    bool StopRequested();
    void Resume();

private:
    std::mutex mutex;
    std::condition_variable wake;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool stop = false;
};

}  // namespace emu
