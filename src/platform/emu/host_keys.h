// The host's keyboard as the emulated PC takes it: the keys of a PC/AT
// enhanced keyboard, the modifiers held, and the rule by which a host's
// numeric keypad stands in for them. Front ends (the window, the web page,
// the terminal player) translate their own key events into these and type
// them with EmulatedPc::TypeKey or TypeKeyNow.
#pragma once

#include <cstddef>
#include <cstdint>

namespace emu {

// The keys of a PC/AT enhanced (101/102-key) keyboard, named by what is
// printed on them (US layout). Host front ends translate their own key
// events into these.
// clang-format off
enum class HostKey : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M,
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4,
    Digit5, Digit6, Digit7, Digit8, Digit9,
    Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon, Apostrophe, Grave, Comma, Period, Slash,
    Space, Enter, Escape, Backspace, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    Home, End, PageUp, PageDown, Insert, Delete,
    // Keys that on their own store nothing.
    Shift, Ctrl, Alt, CapsLock, NumLock, ScrollLock,
    // Pause/Break: with Ctrl held it is Ctrl-Break.
    Pause,
};
// clang-format on

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;  // the lock state, not the key
};

// The host keyboard's numeric keypad. The emulated keyboard has none: a
// keypad key stands in for the key that gives the same character (or,
// with NumLock off, for the grey key it doubles as), so that the program
// sees the same ASCII.
// clang-format off
enum class KeypadKey : uint8_t {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Decimal, Divide, Multiply, Subtract, Add, Enter,
};
// clang-format on

struct StandIn {
    HostKey key;  // None: nothing (keypad 5 without NumLock)
    bool shift;   // the character needs Shift on the main block
};

StandIn KeypadStandIn(KeypadKey key, bool numLock);

// For a front end's table of its key codes: the rows before the last
// `standIns` name HostKey::A (the first after None) to HostKey::Pause in
// order, each with a code of its own, so that no key is left out or
// taken twice. `sameCode` compares two rows' codes.
template <typename Row, size_t N, typename SameCode>
constexpr bool EachHostKeyOnce(const Row (&rows)[N], size_t standIns, SameCode sameCode) {
    const size_t keys = N - standIns;
    if (keys != size_t(HostKey::Pause)) return false;  // HostKey::None has no row
    for (size_t i = 0; i < keys; ++i) {
        if (size_t(rows[i].key) != i + 1) return false;
        for (size_t j = i + 1; j < keys; ++j) {
            if (sameCode(rows[i], rows[j])) return false;
        }
    }
    return true;
}

}  // namespace emu
