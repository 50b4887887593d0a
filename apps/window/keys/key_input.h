// Host key presses, as SDL reports them, turned into presses of the
// emulated PC's keyboard.
#pragma once

#include <SDL.h>

#include <optional>

#include "keys/key_press.h"

namespace window {

// The emulated keyboard's press for a host key-down, or none when the key
// has no counterpart on a PC/AT enhanced keyboard (the Windows keys, media
// keys and such). Keys are taken by position (the scan code), as a PC
// keyboard reports them, so the US legend of the key decides.
std::optional<KeyPress> KeyPressFor(const SDL_Keysym& keysym);

}  // namespace window
