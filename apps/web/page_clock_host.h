// The emulated PC's display and clock in a web page. The page's main
// thread must never block, so the machine does not wait for wall time:
// where it would wait (a frame end with a new picture, see emu::Clock)
// past what the page allows, it yields to the page (the `yieldToPage`
// callback, which returns when the page resumes it) and the page lets it
// run on at its next paint. Frames that repeat the picture it passes
// without asking.
//
// Two ways to run:
// - paced: the page allows machine time up to its own clock at each paint
//   and shows the newest finished frame;
// - seeking (for tests): the machine runs without waiting until the frame
//   on screen at a given machine time is finished (the last whose scan
//   began at or before it, as the recorder's screenshot takes it), and
//   holds there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/emu/clock.h"
#include "platform/emu/frame.h"

namespace web {

// A finished frame as the canvas takes it: 8-bit RGBA, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Counts the times the picture came out different; the page redraws
    // only when it moved on.
    uint64_t serial = 0;

    // Takes `frame`; false when every pixel is what it was.
    bool Take(const emu::Frame& frame);
};

class PageClockHost : public emu::Display, public emu::Clock {
public:
    explicit PageClockHost(std::function<void()> yieldToPage);

    // Paced: machine time may run up to `machineNs` before the next yield.
    void AllowUntil(uint64_t machineNs);
    // Seeking: run to the frame on screen at `machineNs` and hold it.
    void SeekTo(uint64_t machineNs);

    // What the page shows now.
    const Picture& Newest() const { return seekHeld ? held : latest; }
    // Where the show is for the page: the latest frame end the machine has
    // passed, but no later than the page allows while paced (the machine
    // runs ahead only through frames that repeat the picture).
    uint64_t ReachedNs() const { return seeking ? reachedNs : std::min(reachedNs, allowedNs); }
    // While it yields: the machine time it waits for (a frame end with a
    // new picture, or the program's end), so that the page can come back
    // when its clock gets there.
    uint64_t WaitingForNs() const { return waitingForNs; }
    // A screen shown outside a run (the DOS prompt, what the program left).
    void Show(const emu::Frame& frame);

    void WaitUntil(uint64_t machineNs) override;
    // Where the program idles for a key past what the page allows, the
    // machine sleeps there until the page resumes it (with a key typed, or
    // its clock moved on), and the page needs no timer meanwhile.
    void WaitForKey(uint64_t machineNs) override;
    bool FrameDone(const emu::Frame& frame) override;
    // While it yields: the program idles for a key, and nothing on the
    // screen changes before one comes. A page resuming it should move its
    // clock so that the machine goes on from WaitingForNs(): the machine's
    // time stands still while it sleeps.
    bool SleepsForKey() const { return sleepsForKey && !seeking; }

    // At most this many waits pass between two yields while paced (new
    // pictures, mostly), so that a page that fell behind (a slow machine)
    // stays responsive instead of racing to catch up; the page then moves
    // its clock on.
    static constexpr int kFramesPerYield = 8;

private:
    bool MayPass(uint64_t machineNs) const;

    std::function<void()> yieldToPage;
    uint64_t allowedNs = 0;
    bool seeking = false;
    uint64_t seekNs = 0;
    bool seekHeld = false;  // the frame on screen at seekNs is finished
    int framesSinceYield = 0;
    uint64_t reachedNs = 0;
    uint64_t waitingForNs = 0;
    bool sleepsForKey = false;
    Picture latest;
    Picture held;  // while seekHeld: the frame on screen at seekNs
};

}  // namespace web
