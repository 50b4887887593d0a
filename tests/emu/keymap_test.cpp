// The keystrokes the keyboard BIOS stores for host key presses.
#include <gtest/gtest.h>

#include "platform/emu/keyboard/keymap.h"

namespace {

using emu::HostKey;
using emu::KeyAction;
using emu::KeyActionFor;
using emu::KeyModifiers;

// Modifiers not named in these initializers keep their defaults, so each constant stands for one
// modifier held, or none.
constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kCaps{.capsLock = true};

struct Press {
    const char* name;
    HostKey key;
    KeyModifiers mods;
};

// A press and what the map must answer. For a stored key the code has the scan code in its high
// byte and the character in its low byte: 0x1E61 is scan code 0x1E with 'a', 0x61. Keys without a
// character, such as the cursor keys, have a low byte of 0.
struct Stored {
    Press press;
    KeyAction::Kind kind;
    uint16_t code;
};

// Besides plain codes, the table fixes which modifier wins. Shift and Caps Lock cancel out on
// letters, so both together give 'a' again, while Caps Lock leaves digits alone. Ctrl turns a
// letter into its control code whatever Caps Lock says (Z gives 0x1A), and Alt beats Ctrl, storing
// the scan code with a zero character. Ctrl-Break has a kind of its own and a code of 0.
TEST(KeyMap, StoresTheBiosCodeForEachPress) {
    const Stored cases[] = {
        {{"a", HostKey::A, kPlain}, KeyAction::Store, 0x1E61},
        {{"shift a", HostKey::A, kShift}, KeyAction::Store, 0x1E41},
        {{"ctrl a", HostKey::A, kCtrl}, KeyAction::Store, 0x1E01},
        {{"alt a", HostKey::A, kAlt}, KeyAction::Store, 0x1E00},
        {{"caps a", HostKey::A, kCaps}, KeyAction::Store, 0x1E41},
        {{"caps shift a", HostKey::A, {.shift = true, .capsLock = true}}, KeyAction::Store, 0x1E61},
        {{"caps ctrl z", HostKey::Z, {.ctrl = true, .capsLock = true}}, KeyAction::Store, 0x2C1A},
        {{"ctrl alt a", HostKey::A, {.ctrl = true, .alt = true}}, KeyAction::Store, 0x1E00},
        {{"ctrl c", HostKey::C, kCtrl}, KeyAction::Store, 0x2E03},
        {{"caps 1", HostKey::Digit1, kCaps}, KeyAction::Store, 0x0231},
        {{"shift 1", HostKey::Digit1, kShift}, KeyAction::Store, 0x0221},
        {{"ctrl 2", HostKey::Digit2, kCtrl}, KeyAction::Store, 0x0300},
        {{"alt 0", HostKey::Digit0, kAlt}, KeyAction::Store, 0x8100},
        {{"shift slash", HostKey::Slash, kShift}, KeyAction::Store, 0x353F},
        {{"ctrl backslash", HostKey::Backslash, kCtrl}, KeyAction::Store, 0x2B1C},
        {{"enter", HostKey::Enter, kPlain}, KeyAction::Store, 0x1C0D},
        {{"ctrl enter", HostKey::Enter, kCtrl}, KeyAction::Store, 0x1C0A},
        {{"escape", HostKey::Escape, kPlain}, KeyAction::Store, 0x011B},
        {{"shift tab", HostKey::Tab, kShift}, KeyAction::Store, 0x0F00},
        {{"up", HostKey::Up, kPlain}, KeyAction::Store, 0x4800},
        {{"down", HostKey::Down, kPlain}, KeyAction::Store, 0x5000},
        {{"left", HostKey::Left, kPlain}, KeyAction::Store, 0x4B00},
        {{"right", HostKey::Right, kPlain}, KeyAction::Store, 0x4D00},
        {{"shift up", HostKey::Up, kShift}, KeyAction::Store, 0x4800},
        {{"ctrl left", HostKey::Left, kCtrl}, KeyAction::Store, 0x7300},
        {{"ctrl page up", HostKey::PageUp, kCtrl}, KeyAction::Store, 0x8400},
        {{"F1", HostKey::F1, kPlain}, KeyAction::Store, 0x3B00},
        {{"shift F1", HostKey::F1, kShift}, KeyAction::Store, 0x5400},
        {{"F10", HostKey::F10, kPlain}, KeyAction::Store, 0x4400},
        {{"shift F10", HostKey::F10, kShift}, KeyAction::Store, 0x5D00},
        {{"alt F10", HostKey::F10, kAlt}, KeyAction::Store, 0x7100},
        {{"ctrl break", HostKey::Pause, kCtrl}, KeyAction::CtrlBreak, 0x0000},
    };
    for (const Stored& c : cases) {
        // EXPECT lets the loop go on after a wrong row, and the name tells which row it was.
        KeyAction action = KeyActionFor(c.press.key, c.press.mods);
        EXPECT_EQ(action.kind, c.kind) << c.press.name;
        EXPECT_EQ(action.code, c.code) << c.press.name << std::hex << " got " << action.code;
    }
}

// The modifier decides as much as the key does: Ctrl with 1 stores nothing though Ctrl with 2
// does, and Ctrl with Up stores nothing though Ctrl with Left does. Only the kind is compared
// here, so the code that comes with Nothing is left open.
TEST(KeyMap, StoresNothingForShiftsLocksAndKeysAH00Drops) {
    const Press cases[] = {
        {"shift", HostKey::Shift, kShift},
        {"ctrl", HostKey::Ctrl, kCtrl},
        {"alt", HostKey::Alt, kAlt},
        {"caps lock", HostKey::CapsLock, kPlain},
        {"num lock", HostKey::NumLock, kPlain},
        {"scroll lock", HostKey::ScrollLock, kPlain},
        {"pause", HostKey::Pause, kPlain},
        {"F11", HostKey::F11, kPlain},
        {"shift F11", HostKey::F11, kShift},
        {"ctrl F11", HostKey::F11, kCtrl},
        {"F12", HostKey::F12, kPlain},
        {"alt F12", HostKey::F12, kAlt},
        {"ctrl 1", HostKey::Digit1, kCtrl},
        {"ctrl up", HostKey::Up, kCtrl},
        {"alt left", HostKey::Left, kAlt},
    };
    for (const Press& c : cases) {
        EXPECT_EQ(KeyActionFor(c.key, c.mods).kind, KeyAction::Nothing) << c.name;
    }
}

TEST(KeyMap, EveryPlainKeyStoresItsOwnScanCode) {
    // One flag for each value a high byte can take, so a scan code out of the expected range still
    // indexes inside the array.
    bool seen[256] = {};
    // Walks the enum by number, so a key added between A and Delete is tested without a change
    // here. Keys that store nothing when pressed alone, such as Shift or Pause, have to stay
    // outside that range, or the ASSERT below fails; F11 and F12 are the exceptions let through.
    for (int k = int(HostKey::A); k <= int(HostKey::Delete); ++k) {
        HostKey key = HostKey(k);
        KeyAction action = KeyActionFor(key, kPlain);
        if (key == HostKey::F11 || key == HostKey::F12) {
            EXPECT_EQ(action.kind, KeyAction::Nothing) << k;
            continue;
        }
        // ASSERT, because without a stored keystroke there is no scan code to check.
        ASSERT_EQ(action.kind, KeyAction::Store) << k;
        // Drops the character: Enter's 0x1C0D leaves 0x1C.
        int scan = action.code >> 8;
        EXPECT_GE(scan, 0x01) << k;
        EXPECT_LE(scan, 0x58) << k;
        EXPECT_FALSE(seen[scan]) << k << " repeats scan code " << scan;
        seen[scan] = true;
    }
}

}  // namespace
