// The VGA's beam timing: where the beam is at a given machine time.
//
// Of the standard 400-line timing's 800 dots a line (frame_rate.h) 640 are
// shown, of its 449 lines 400; the vertical retrace is on lines 412 and 413.
#pragma once

#include <cstdint>

#include "platform/emu/frame_rate.h"
#include "platform/emu/machine/exact_scaling.h"
#include "platform/emu/machine/inside.h"
#include "platform/vga_ports.h"

namespace emu {

constexpr uint32_t kVisibleDotsPerLine = 640;
constexpr uint32_t kVisibleLines = 400;
constexpr uint32_t kRetraceStartLine = 412;
constexpr uint32_t kRetraceEndLine = 414;  // first line after the retrace

// Machine time is kept in nanoseconds; 25.175 MHz is 1007/40000 dots a ns.
constexpr uint64_t kDotsPerNsNumerator = 1007;
constexpr uint64_t kDotsPerNsDenominator = 40000;

// The dot the beam has reached at `ns` (dots since power-on).
constexpr uint64_t DotAt(uint64_t ns) { return ScaleDown(ns, kDotsPerNsNumerator, kDotsPerNsDenominator); }

// The first nanosecond at which the beam has reached `dot`.
constexpr uint64_t TimeOfDot(uint64_t dot) { return ScaleUp(dot, kDotsPerNsDenominator, kDotsPerNsNumerator); }

constexpr uint64_t TimeOfLine(uint64_t frame, uint32_t line) {
    return TimeOfDot(frame * kDotsPerFrame + uint64_t{line} * kDotsPerLine);
}

// The first time at or after `ns` at which the beam finishes a frame's
// shown lines: where a frame ends and the keys typed by then arrive.
constexpr uint64_t FrameEndAtOrAfter(uint64_t ns) {
    uint64_t frame = DotAt(ns) / kDotsPerFrame;
    uint64_t end = TimeOfLine(frame, kVisibleLines);
    return end >= ns ? end : TimeOfLine(frame + 1, kVisibleLines);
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

}  // namespace emu
