#include "browser_keys.h"

namespace web {

namespace {

using emu::HostKey;

struct KeyRow {
    std::string_view code;
    HostKey key;
};

// Each key of the main block, the function row and the grey cluster, by
// its KeyboardEvent.code (the UI Events KeyboardEvent code values).
constexpr KeyRow kKeys[] = {
    {"KeyA", HostKey::A},
    {"KeyB", HostKey::B},
    {"KeyC", HostKey::C},
    {"KeyD", HostKey::D},
    {"KeyE", HostKey::E},
    {"KeyF", HostKey::F},
    {"KeyG", HostKey::G},
    {"KeyH", HostKey::H},
    {"KeyI", HostKey::I},
    {"KeyJ", HostKey::J},
    {"KeyK", HostKey::K},
    {"KeyL", HostKey::L},
    {"KeyM", HostKey::M},
    {"KeyN", HostKey::N},
    {"KeyO", HostKey::O},
    {"KeyP", HostKey::P},
    {"KeyQ", HostKey::Q},
    {"KeyR", HostKey::R},
    {"KeyS", HostKey::S},
    {"KeyT", HostKey::T},
    {"KeyU", HostKey::U},
    {"KeyV", HostKey::V},
    {"KeyW", HostKey::W},
    {"KeyX", HostKey::X},
    {"KeyY", HostKey::Y},
    {"KeyZ", HostKey::Z},
    {"Digit0", HostKey::Digit0},
    {"Digit1", HostKey::Digit1},
    {"Digit2", HostKey::Digit2},
    {"Digit3", HostKey::Digit3},
    {"Digit4", HostKey::Digit4},
    {"Digit5", HostKey::Digit5},
    {"Digit6", HostKey::Digit6},
    {"Digit7", HostKey::Digit7},
    {"Digit8", HostKey::Digit8},
    {"Digit9", HostKey::Digit9},
    {"Minus", HostKey::Minus},
    {"Equal", HostKey::Equals},
    {"BracketLeft", HostKey::LeftBracket},
    {"BracketRight", HostKey::RightBracket},
    {"Backslash", HostKey::Backslash},
    {"Semicolon", HostKey::Semicolon},
    {"Quote", HostKey::Apostrophe},
    {"Backquote", HostKey::Grave},
    {"Comma", HostKey::Comma},
    {"Period", HostKey::Period},
    {"Slash", HostKey::Slash},
    {"Space", HostKey::Space},
    {"Enter", HostKey::Enter},
    {"Escape", HostKey::Escape},
    {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},
    {"F1", HostKey::F1},
    {"F2", HostKey::F2},
    {"F3", HostKey::F3},
    {"F4", HostKey::F4},
    {"F5", HostKey::F5},
    {"F6", HostKey::F6},
    {"F7", HostKey::F7},
    {"F8", HostKey::F8},
    {"F9", HostKey::F9},
    {"F10", HostKey::F10},
    {"F11", HostKey::F11},
    {"F12", HostKey::F12},
    {"ArrowUp", HostKey::Up},
    {"ArrowDown", HostKey::Down},
    {"ArrowLeft", HostKey::Left},
    {"ArrowRight", HostKey::Right},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PageUp", HostKey::PageUp},
    {"PageDown", HostKey::PageDown},
    {"Insert", HostKey::Insert},
    {"Delete", HostKey::Delete},
    {"ShiftLeft", HostKey::Shift},
    {"ControlLeft", HostKey::Ctrl},
    {"AltLeft", HostKey::Alt},
    {"CapsLock", HostKey::CapsLock},
    {"NumLock", HostKey::NumLock},
    {"ScrollLock", HostKey::ScrollLock},
    {"Pause", HostKey::Pause},
    // After the table's one row per key: keys that stand for one of them.
    // The right-hand twins of the shift keys,
    {"ShiftRight", HostKey::Shift},
    {"ControlRight", HostKey::Ctrl},
    {"AltRight", HostKey::Alt},
    // and the key international (ISO) keyboards have right of the left
    // Shift, which a US BIOS reads as a backslash. (The one left of Enter
    // is reported as "Backslash" already.)
    {"IntlBackslash", HostKey::Backslash},
};

// Every key of the emulated keyboard is reached from exactly one row
// before the stand-ins, so that no key is left out or taken twice.
constexpr int kStandInRows = 4;
constexpr bool EachKeyOnce() {
    constexpr int kRows = int(sizeof kKeys / sizeof kKeys[0]) - kStandInRows;
    if (kRows != int(HostKey::Pause)) return false;  // HostKey::None has no row
    for (int i = 0; i < kRows; ++i) {
        if (int(kKeys[i].key) != i + 1) return false;
        for (int j = i + 1; j < kRows; ++j) {
            if (kKeys[i].code == kKeys[j].code) return false;
        }
    }
    return true;
}
static_assert(EachKeyOnce());

// The emulated keyboard has no numeric keypad. A keypad key stands in for
// the key that gives the same character (or, with NumLock off, for the
// grey key it doubles as), so that the program sees the same ASCII.
struct KeypadRow {
    std::string_view code;
    HostKey withNumLock;
    bool shifted;  // the character needs Shift on the main block
    HostKey withoutNumLock;
};

constexpr KeypadRow kKeypad[] = {
    {"Numpad0", HostKey::Digit0, false, HostKey::Insert},
    {"Numpad1", HostKey::Digit1, false, HostKey::End},
    {"Numpad2", HostKey::Digit2, false, HostKey::Down},
    {"Numpad3", HostKey::Digit3, false, HostKey::PageDown},
    {"Numpad4", HostKey::Digit4, false, HostKey::Left},
    {"Numpad5", HostKey::Digit5, false, HostKey::None},
    {"Numpad6", HostKey::Digit6, false, HostKey::Right},
    {"Numpad7", HostKey::Digit7, false, HostKey::Home},
    {"Numpad8", HostKey::Digit8, false, HostKey::Up},
    {"Numpad9", HostKey::Digit9, false, HostKey::PageUp},
    {"NumpadDecimal", HostKey::Period, false, HostKey::Delete},
    {"NumpadDivide", HostKey::Slash, false, HostKey::Slash},
    {"NumpadMultiply", HostKey::Digit8, true, HostKey::Digit8},
    {"NumpadSubtract", HostKey::Minus, false, HostKey::Minus},
    {"NumpadAdd", HostKey::Equals, true, HostKey::Equals},
    {"NumpadEnter", HostKey::Enter, false, HostKey::Enter},
};

emu::KeyModifiers ModifiersFor(unsigned modifiers) {
    emu::KeyModifiers result;
    result.shift = (modifiers & kShift) != 0;
    result.ctrl = (modifiers & kCtrl) != 0;
    result.alt = (modifiers & kAlt) != 0;
    result.capsLock = (modifiers & kCapsLock) != 0;
    return result;
}

}  // namespace

std::optional<KeyPress> KeyPressFor(std::string_view code, unsigned modifiers) {
    emu::KeyModifiers held = ModifiersFor(modifiers);
    for (const KeyRow& row : kKeys) {
        if (row.code == code) return KeyPress{row.key, held};
    }
    for (const KeypadRow& row : kKeypad) {
        if (row.code != code) continue;
        bool numLock = (modifiers & kNumLock) != 0;
        bool operatorKey = row.withNumLock == row.withoutNumLock;
        if (!numLock && !operatorKey) {
            if (row.withoutNumLock == HostKey::None) return std::nullopt;
            return KeyPress{row.withoutNumLock, held};
        }
        if (row.shifted) held.shift = true;
        return KeyPress{row.withNumLock, held};
    }
    return std::nullopt;
}

}  // namespace web
