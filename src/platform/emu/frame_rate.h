// The VGA's frame rate, as a host that receives frames counts it.
//
// The standard VGA 400-line timing, used here for every mode (mode 13h
// shows each of its 200 rows on two lines): a 25.175 MHz dot clock, 800
// dots per line, 449 lines per frame. That makes 25,175,000 / (800 * 449)
// = 70.086 frames a second; frame n starts n * 359,200 dots after power-on.
#pragma once

#include <cstdint>

namespace emu {

constexpr uint64_t kDotClockHz = 25'175'000;
constexpr uint32_t kDotsPerLine = 800;
constexpr uint32_t kLinesPerFrame = 449;
constexpr uint64_t kDotsPerFrame = uint64_t{kDotsPerLine} * kLinesPerFrame;  // 359,200

// 1/70.086 s, for reference: 14,268,123 ns.
constexpr uint64_t kFrameNs = kDotsPerFrame * 1'000'000'000 / kDotClockHz;

}  // namespace emu
