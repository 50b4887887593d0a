// A virtual clock that plays a script: host key presses at given machine
// times, and an end to the run at a given time. Tests and the recorder
// drive the machine with it.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "clock.h"
#include "keymap.h"

namespace emu {

struct ScriptedClock : Clock {
    struct Press {
        uint64_t atNs;
        HostKey key;
        KeyModifiers modifiers;
    };
    std::vector<Press> presses;  // in time order
    uint64_t stopAtNs = std::numeric_limits<uint64_t>::max();

    // Presses are delivered at the first frame end at or after their time,
    // as a keyboard's interrupt would arrive between two instructions.
    void Sync(Machine& machine) override;

private:
    size_t delivered = 0;
};

}  // namespace emu
