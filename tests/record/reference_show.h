// The show played straight on the emulated PC, without the recorder: the
// frames a recording must hold. A recording holds the mode 13h frames
// whose scan began before the program ended; the last one is finished by
// the beam after the end, unless the program had gone back to text mode.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/emu/frame.h"
#include "platform/emu/machine/machine.h"

namespace test {

struct ReferenceRun {
    uint64_t endNs = 0;
    uint8_t exitCode = 0;
    uint64_t pictures = 0;       // mode 13h frames in the recording
    uint64_t keyWaitNs = 0;      // the show's first look at the keyboard
    uint64_t longestPauseStartNs = 0;  // the longest run of timer reads: the advert's hold
    uint64_t longestPauseNs = 0;
};

// Plays the show with the key that ends it typed at `keyAtMs`, and a
// Ctrl-Break if asked; `onFrame` sees every frame of the recording in
// order (the text screens too; IsPicture tells them apart).
ReferenceRun PlayReference(uint64_t keyAtMs, const std::function<void(const emu::Frame&)>& onFrame = {},
                           std::optional<uint64_t> breakAtMs = {});

inline bool IsPicture(const emu::Frame& frame) { return frame.mode == 0x13; }

constexpr uint64_t kMs = 1'000'000;

}  // namespace test
