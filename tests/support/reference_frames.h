// The emulated PC's own frames, worked out in the test on the virtual
// clock (no window, no terminal, no recorder, no waiting): what a
// program's pictures, timing and end are held against. Each variant plays
// the show afresh on a powered-on emulated PC.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/emu/frame.h"
#include "platform/emu/host_keys.h"
#include "platform/emu/machine_config.h"
#include "support/machine_time.h"

namespace test {

// The frame the beam had finished last at machine time `ns` of a show with
// no keys: the one on the screen then. `config` sets up the machine (a
// board's own advert, say).
emu::Frame FrameAt(uint64_t ns, const emu::MachineConfig& config = {});

// The frames of a show with no keys from the first frame end at or after
// `fromNs` to the first at or after `toNs`: the first of them, then each
// one that changed.
std::vector<emu::Frame> FramesBetween(uint64_t fromNs, uint64_t toNs);

// The pictures of every frame of a whole show with a key typed before the
// start, each kept only when it differs from the one before.
std::vector<emu::Frame> DistinctFramesOfWholeShow(const emu::MachineConfig& config = {});

struct EndOfShow {
    bool exited = false;
    uint8_t exitCode = 0;
    uint64_t endNs = 0;
};

// How the show ends when `key` is pressed at machine time `pressNs`
// (looked for until 60 s of machine time).
EndOfShow EndWithKeyAt(uint64_t pressNs, emu::HostKey key, emu::KeyModifiers modifiers = {},
                       const emu::MachineConfig& config = {});

// A recording holds the mode 13h frames whose scan began before the
// program ended; the last one is finished by the beam after the end,
// unless the program had gone back to text mode.
struct ReferenceRun {
    uint64_t endNs = 0;
    uint8_t exitCode = 0;
    uint64_t pictures = 0;             // mode 13h frames in the recording
    uint64_t keyWaitNs = 0;            // the show's first look at the keyboard
    uint64_t longestPauseStartNs = 0;  // the longest run of timer reads: the advert's hold
    uint64_t longestPauseNs = 0;
};

// Plays the show with the key that ends it typed at `keyAtMs`, and a
// Ctrl-Break if asked; `onFrame` sees every frame of the recording in
// order, the finished last one included (the text screens too; IsPicture
// tells them apart).
ReferenceRun PlayReference(uint64_t keyAtMs, const std::function<void(const emu::Frame&)>& onFrame = {},
                           std::optional<uint64_t> breakAtMs = {}, const emu::MachineConfig& config = {});

inline bool IsPicture(const emu::Frame& frame) { return frame.mode == 0x13; }

}  // namespace test
