// One press of a key on the emulated PC's keyboard, with the shift state
// it was made in.
#pragma once

#include "platform/emu/host_keys.h"

namespace window {

struct KeyPress {
    emu::HostKey key;
    emu::KeyModifiers modifiers;
};

}  // namespace window
