// When each picture of a video starts.
//
// At the VGA's own rate the video runs on the beam's clock: one tick is
// one frame, 359,200 dots of the 25.175 MHz dot clock, so VGA frame n
// starts at tick n, n x 359200 / 25175000 s after power-on, exactly.
// Frames that repeat the one before are merged into one picture held for
// as many ticks; the first picture is held from power-on, and the last
// until the show's end, to the nearest tick.
//
// At a steady rate of N frames a second, the ticks are 1/N s: tick k
// spans [k/N, (k+1)/N) and shows the last VGA frame whose scan began
// before it ends, as the GIF's slots do (gif/gif_timing.h); the last tick
// shows the show's last frame. There are as many ticks as the show's
// length holds, to the nearest, and at least one.
#pragma once

#include <cstdint>

#include "platform/emu/frame_rate.h"

namespace record {

constexpr uint64_t kNsPerSecond = 1'000'000'000;

// Ticks of `ticksPerSecondNum / ticksPerSecondDen` a second in `ns`, to
// the nearest.
constexpr uint64_t NearestTick(uint64_t ns, uint64_t ticksPerSecondNum, uint64_t ticksPerSecondDen) {
    unsigned __int128 scaled = static_cast<unsigned __int128>(ns) * ticksPerSecondNum;
    unsigned __int128 unit = static_cast<unsigned __int128>(kNsPerSecond) * ticksPerSecondDen;
    return static_cast<uint64_t>((scaled + unit / 2) / unit);
}

// The show's end on the beam's clock, to the nearest frame.
constexpr uint64_t NearestVgaFrame(uint64_t ns) { return NearestTick(ns, emu::kDotClockHz, emu::kDotsPerFrame); }

// Steady rate: the number of ticks in a show that ended at `endNs`.
constexpr uint64_t SteadyTickCount(uint64_t endNs, uint64_t fps) {
    uint64_t ticks = NearestTick(endNs, fps, 1);
    return ticks == 0 ? 1 : ticks;
}

// True when a frame begun at `startNs` began before tick `tick` ends.
constexpr bool BeganBeforeTickEnds(uint64_t startNs, uint64_t tick, uint64_t fps) {
    return static_cast<unsigned __int128>(startNs) * fps < static_cast<unsigned __int128>(tick + 1) * kNsPerSecond;
}

}  // namespace record
