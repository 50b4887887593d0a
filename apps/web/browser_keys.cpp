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

// The last 4 rows are stand-ins for keys named above.
static_assert(emu::EachHostKeyOnce(kKeys, 4, [](const KeyRow& a, const KeyRow& b) { return a.code == b.code; }));

// The keypad's keys, which stand in for keys of the emulated keyboard.
struct KeypadRow {
    std::string_view code;
    emu::KeypadKey key;
};

constexpr KeypadRow kKeypad[] = {
    {"Numpad0", emu::KeypadKey::Digit0},          {"Numpad1", emu::KeypadKey::Digit1},
    {"Numpad2", emu::KeypadKey::Digit2},          {"Numpad3", emu::KeypadKey::Digit3},
    {"Numpad4", emu::KeypadKey::Digit4},          {"Numpad5", emu::KeypadKey::Digit5},
    {"Numpad6", emu::KeypadKey::Digit6},          {"Numpad7", emu::KeypadKey::Digit7},
    {"Numpad8", emu::KeypadKey::Digit8},          {"Numpad9", emu::KeypadKey::Digit9},
    {"NumpadDecimal", emu::KeypadKey::Decimal},   {"NumpadDivide", emu::KeypadKey::Divide},
    {"NumpadMultiply", emu::KeypadKey::Multiply}, {"NumpadSubtract", emu::KeypadKey::Subtract},
    {"NumpadAdd", emu::KeypadKey::Add},           {"NumpadEnter", emu::KeypadKey::Enter},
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
        emu::StandIn standIn = emu::KeypadStandIn(row.key, (modifiers & kNumLock) != 0);
        if (standIn.key == HostKey::None) return std::nullopt;
        held.shift |= standIn.shift;
        return KeyPress{standIn.key, held};
    }
    return std::nullopt;
}

}  // namespace web
