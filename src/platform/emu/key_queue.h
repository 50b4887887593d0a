// The host's key presses on their way to the emulated keyboard, each with
// the machine time it was typed at. The keyboard raises its interrupt
// between two of the program's instructions; the machine takes the
// presses that are due at every frame end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/emu/keymap.h"

namespace emu {

struct TimedKeyPress {
    uint64_t atNs;
    HostKey key;
    KeyModifiers modifiers;
};

struct KeyQueue {
    std::vector<TimedKeyPress> presses;  // in time order; those before `delivered` are gone
    size_t delivered = 0;

    // After every press due at the same time or earlier.
    void Add(const TimedKeyPress& press);
    // The next press due at or before `nowNs`, if there is one.
    bool TakeDue(uint64_t nowNs, TimedKeyPress& press);
};

}  // namespace emu
