// How the 70.086 Hz frames of the VGA become GIF frames.
//
// GIF delays are whole centiseconds, and browsers play any delay under
// 2 cs as 10 cs, so the GIF runs on a clock of its own: slots of 2 cs of
// machine time from power-on. With the show's length L = its end rounded
// to the nearest centisecond, there are max(1, floor(L / 2)) slots; slot k
// spans [2k, 2k + 2) cs, and the last one runs on to L, so it lasts 2 or
// 3 cs. The delays add up to L exactly: no drift, whatever the length.
//
// Slot k shows the last VGA frame whose scan began before the slot ends;
// the last slot shows the last frame of the show, the picture it leaves.
// Slots that show the same colours are merged into one GIF frame with
// their delays summed.
#pragma once

#include <cstdint>

namespace record {

constexpr uint64_t kCentisecondNs = 10'000'000;
constexpr uint32_t kSlotCs = 2;
constexpr uint64_t kSlotNs = kSlotCs * kCentisecondNs;
// The largest delay a GIF frame can hold (16 bits of centiseconds).
constexpr uint32_t kLongestGifDelayCs = 65535;

// The show's length in whole centiseconds, to the nearest.
constexpr uint64_t ShowLengthCs(uint64_t endNs) { return (endNs + kCentisecondNs / 2) / kCentisecondNs; }

constexpr uint64_t SlotCount(uint64_t endNs) {
    uint64_t slots = ShowLengthCs(endNs) / kSlotCs;
    return slots == 0 ? 1 : slots;
}

// Where slot `slot` ends, for every slot but the last.
constexpr uint64_t SlotEndNs(uint64_t slot) { return (slot + 1) * kSlotNs; }

constexpr uint32_t SlotDelayCs(uint64_t slot, uint64_t endNs) {
    uint64_t slots = SlotCount(endNs);
    if (slot + 1 < slots) return kSlotCs;
    uint64_t rest = ShowLengthCs(endNs) - kSlotCs * (slots - 1);
    return rest < kSlotCs ? kSlotCs : uint32_t(rest);  // a show under 2 cs still gets 2
}

// True when `slot` cannot be the last, for a show known to go on past
// `runningNs`.
constexpr bool CertainlyNotLastSlot(uint64_t slot, uint64_t runningNs) { return slot + 1 < SlotCount(runningNs); }

}  // namespace record
