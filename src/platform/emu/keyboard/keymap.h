// What a key press on the host keyboard stores in the emulated keyboard
// BIOS buffer. The codes are those an IBM enhanced-keyboard BIOS returns
// from interrupt 16h AH=00h: scan code in the high byte, ASCII in the low.
#pragma once

#include <cstdint>

#include "platform/emu/host_keys.h"
#include "platform/emu/machine/inside.h"

namespace emu {

struct KeyAction {
    enum Kind : uint8_t {
        Nothing,    // the BIOS stores no keystroke (modifiers, locks, F11/F12, Pause)
        Store,      // store `code` in the buffer
        CtrlBreak,  // store 0000h and call the interrupt 1Bh handler
    };
    Kind kind = Nothing;
    uint16_t code = 0;  // scan code * 256 + ASCII
};

// The BIOS's reaction to one press of `key` with `mods` held.
KeyAction KeyActionFor(HostKey key, KeyModifiers mods);

}  // namespace emu
