// The VGA's beam timing: where the beam is at a given machine time.
//
// The standard VGA 400-line timing (used here for every mode; mode 13h
// shows each of its 200 rows on two lines): a 25.175 MHz dot clock, 800
// dots per line of which 640 are shown, 449 lines per frame of which 400
// are shown, vertical retrace on lines 412 and 413. That makes
// 25,175,000 / (800 * 449) = 70.086 frames a second.
#pragma once

#include <cstdint>

#include "platform/vga_ports.h"

namespace emu {

constexpr uint64_t kDotClockHz = 25'175'000;
constexpr uint32_t kDotsPerLine = 800;
constexpr uint32_t kVisibleDotsPerLine = 640;
constexpr uint32_t kLinesPerFrame = 449;
constexpr uint32_t kVisibleLines = 400;
constexpr uint32_t kRetraceStartLine = 412;
constexpr uint32_t kRetraceEndLine = 414;  // first line after the retrace
constexpr uint64_t kDotsPerFrame = uint64_t{kDotsPerLine} * kLinesPerFrame;  // 359,200


// Machine time is kept in nanoseconds; 25.175 MHz is 1007/40000 dots a ns.
constexpr uint64_t kDotsPerNsNumerator = 1007;
constexpr uint64_t kDotsPerNsDenominator = 40000;

// The dot the beam has reached at `ns` (dots since power-on).
constexpr uint64_t DotAt(uint64_t ns) {
    return static_cast<uint64_t>(static_cast<unsigned __int128>(ns) * kDotsPerNsNumerator /
                                 kDotsPerNsDenominator);
}

// The first nanosecond at which the beam has reached `dot`.
constexpr uint64_t TimeOfDot(uint64_t dot) {
    unsigned __int128 scaled = static_cast<unsigned __int128>(dot) * kDotsPerNsDenominator;
    return static_cast<uint64_t>((scaled + kDotsPerNsNumerator - 1) / kDotsPerNsNumerator);
}

constexpr uint64_t TimeOfLine(uint64_t frame, uint32_t line) {
    return TimeOfDot(frame * kDotsPerFrame + uint64_t{line} * kDotsPerLine);
}

constexpr uint8_t InputStatusAt(uint64_t ns) {
    uint64_t inFrame = DotAt(ns) % kDotsPerFrame;
    uint32_t line = static_cast<uint32_t>(inFrame / kDotsPerLine);
    uint32_t dot = static_cast<uint32_t>(inFrame % kDotsPerLine);
    uint8_t status = 0;
    if (line >= kVisibleLines || dot >= kVisibleDotsPerLine) status |= kStatusDisplayInactive;
    if (line >= kRetraceStartLine && line < kRetraceEndLine) status |= kStatusVerticalRetrace;
    return status;
}

// 1/70.086 s, for reference: 14,268,123 ns.
constexpr uint64_t kFrameNs = kDotsPerFrame * 1'000'000'000 / kDotClockHz;

}  // namespace emu
