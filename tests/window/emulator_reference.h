// What the emulated PC shows and when the show ends, worked out on the
// virtual clock (no window, no waiting): the reference the window
// program's screen and timing are held against.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/emu/frame.h"
#include "platform/emu/keyboard/keymap.h"

namespace reference {

struct EndOfShow {
    bool exited = false;
    uint8_t exitCode = 0;
    uint64_t endNs = 0;
};

// How the show ends when `key` is pressed at machine time `pressNs`.
EndOfShow EndWithKeyAt(uint64_t pressNs, emu::HostKey key, emu::KeyModifiers modifiers = {});

// The pictures of every frame of a whole show with a key typed before the
// start, each kept only when it differs from the one before.
std::vector<emu::Frame> DistinctFramesOfWholeShow();

}  // namespace reference
