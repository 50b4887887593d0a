// Key presses as a browser reports them (KeyboardEvent.code, the key's
// position on the keyboard, and the modifier state) turned into presses of
// the emulated PC's keyboard, the way the window program maps SDL's scan
// codes: by position, so that the US legend of the key decides.
#pragma once

#include <optional>
#include <string_view>

#include "platform/emu/host_keys.h"

namespace web {

// The modifier state the page passes along with a code, one bit each.
enum BrowserModifier : unsigned {
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,       // either Alt key, AltGr included
    kCapsLock = 8,  // the lock's state
    kNumLock = 16,
};

struct KeyPress {
    emu::HostKey key;
    emu::KeyModifiers modifiers;
};

// The emulated keyboard's press for a browser key-down, or none when the
// key has no counterpart on a PC/AT enhanced keyboard (the OS keys, media
// keys and such).
std::optional<KeyPress> KeyPressFor(std::string_view code, unsigned modifiers);

}  // namespace web
