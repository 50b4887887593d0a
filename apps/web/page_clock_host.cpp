#include "page_clock_host.h"

#include <utility>

namespace web {

bool Picture::Take(const emu::Frame& frame) {
    size_t pixels = size_t(frame.width) * frame.height;
    bool resized = frame.width != width || frame.height != height;
    if (resized) {
        width = frame.width;
        height = frame.height;
        rgba.assign(pixels * 4, 0);
    }
    // One pass writes the pixels and notices whether any moved.
    uint8_t difference = resized ? 1 : 0;
    const uint8_t* from = frame.rgb.data();
    uint8_t* to = rgba.data();
    for (size_t i = 0; i < pixels; ++i, from += 3, to += 4) {
        difference |= uint8_t((to[0] ^ from[0]) | (to[1] ^ from[1]) | (to[2] ^ from[2]) | (to[3] ^ 0xFF));
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 0xFF;
    }
    if (difference) ++serial;
    return difference != 0;
}

PageClockHost::PageClockHost(std::function<void()> yieldToPage) : yieldToPage(std::move(yieldToPage)) {}

void PageClockHost::AllowUntil(uint64_t machineNs) {
    seeking = false;
    seekHeld = false;
    allowedNs = machineNs;
    framesSinceYield = 0;
}

void PageClockHost::SeekTo(uint64_t machineNs) {
    seeking = true;
    seekNs = machineNs;
    // The frame on screen at a time the machine has passed is gone: the
    // newest one stands for it.
    seekHeld = false;
    if (reachedNs > machineNs) {
        held = latest;
        seekHeld = true;
    }
}

void PageClockHost::Show(const emu::Frame& frame) { (seekHeld ? held : latest).Take(frame); }

bool PageClockHost::MayPass(uint64_t machineNs) const {
    if (seeking) return !seekHeld;
    return machineNs <= allowedNs && framesSinceYield < kFramesPerYield;
}

void PageClockHost::WaitUntil(uint64_t machineNs) {
    waitingForNs = machineNs;
    while (!MayPass(machineNs)) {
        framesSinceYield = 0;
        yieldToPage();
    }
    ++framesSinceYield;
    reachedNs = machineNs;
}

void PageClockHost::WaitForKey(uint64_t machineNs) {
    sleepsForKey = !MayPass(machineNs);
    WaitUntil(machineNs);
    sleepsForKey = false;
}

bool PageClockHost::FrameDone(const emu::Frame& frame) {
    reachedNs = frame.endNs;
    if (seeking && !seekHeld && frame.startNs > seekNs) {
        // This frame began after the sought time: the one before it was on
        // screen then.
        held = latest;
        seekHeld = true;
    }
    // Unchanged frames repeat the picture; the first is always taken.
    if (frame.changed || latest.width == 0) latest.Take(frame);
    return true;
}

}  // namespace web
