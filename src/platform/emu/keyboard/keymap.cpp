// The keyboard BIOS's translation of key presses into buffered keystrokes.
//
// Each keystroke is a word: the BIOS scan code in the high byte and the
// ASCII character in the low byte (00h for keys without a character, such
// as the function and cursor keys). The BIOS picks the code by the shift
// state in this order: Alt, then Ctrl, then Shift (CapsLock flipping Shift
// for the letters only), then the plain code.
//
// The codes are those that interrupt 16h AH=00h hands back. That service
// stays compatible with the old 84-key keyboard: it throws away every
// keystroke with a scan code above 84h (F11, F12, most Ctrl and Alt
// combinations of the cursor keys) and the Alt combinations of Escape and
// the punctuation keys, which the enhanced BIOS stores with ASCII F0h. Those
// presses are "nothing" here, as they are to a program reading AH=00h.
// So are Ctrl+Tab and Alt+Tab (9400h, A500h) and Alt+Enter and
// Alt+Backspace (stored with ASCII F0h).
// The grey cursor keys store ASCII E0h, which AH=00h turns into 00h; the
// table holds the codes after that translation.
#include "platform/emu/keyboard/keymap.h"

namespace emu {
namespace {

// A combination for which the program never sees a keystroke.
constexpr uint16_t kNone = 0xFFFF;

struct KeyRow {
    HostKey key;
    uint8_t scan;  // the key's own scan code (its make code)
    uint16_t normal;
    uint16_t shift;
    uint16_t ctrl;
    uint16_t alt;
};

// One row per key, in the order of HostKey from A to Delete.
// clang-format off
constexpr KeyRow kKeys[] = {
    // key                    scan  normal  shift   ctrl    alt
    {HostKey::A,              0x1E, 0x1E61, 0x1E41, 0x1E01, 0x1E00},
    {HostKey::B,              0x30, 0x3062, 0x3042, 0x3002, 0x3000},
    {HostKey::C,              0x2E, 0x2E63, 0x2E43, 0x2E03, 0x2E00},
    {HostKey::D,              0x20, 0x2064, 0x2044, 0x2004, 0x2000},
    {HostKey::E,              0x12, 0x1265, 0x1245, 0x1205, 0x1200},
    {HostKey::F,              0x21, 0x2166, 0x2146, 0x2106, 0x2100},
    {HostKey::G,              0x22, 0x2267, 0x2247, 0x2207, 0x2200},
    {HostKey::H,              0x23, 0x2368, 0x2348, 0x2308, 0x2300},
    {HostKey::I,              0x17, 0x1769, 0x1749, 0x1709, 0x1700},
    {HostKey::J,              0x24, 0x246A, 0x244A, 0x240A, 0x2400},
    {HostKey::K,              0x25, 0x256B, 0x254B, 0x250B, 0x2500},
    {HostKey::L,              0x26, 0x266C, 0x264C, 0x260C, 0x2600},
    {HostKey::M,              0x32, 0x326D, 0x324D, 0x320D, 0x3200},
    {HostKey::N,              0x31, 0x316E, 0x314E, 0x310E, 0x3100},
    {HostKey::O,              0x18, 0x186F, 0x184F, 0x180F, 0x1800},
    {HostKey::P,              0x19, 0x1970, 0x1950, 0x1910, 0x1900},
    {HostKey::Q,              0x10, 0x1071, 0x1051, 0x1011, 0x1000},
    {HostKey::R,              0x13, 0x1372, 0x1352, 0x1312, 0x1300},
    {HostKey::S,              0x1F, 0x1F73, 0x1F53, 0x1F13, 0x1F00},
    {HostKey::T,              0x14, 0x1474, 0x1454, 0x1414, 0x1400},
    {HostKey::U,              0x16, 0x1675, 0x1655, 0x1615, 0x1600},
    {HostKey::V,              0x2F, 0x2F76, 0x2F56, 0x2F16, 0x2F00},
    {HostKey::W,              0x11, 0x1177, 0x1157, 0x1117, 0x1100},
    {HostKey::X,              0x2D, 0x2D78, 0x2D58, 0x2D18, 0x2D00},
    {HostKey::Y,              0x15, 0x1579, 0x1559, 0x1519, 0x1500},
    {HostKey::Z,              0x2C, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    // Alt with a digit row key gets a scan code of its own, 78h up.
    {HostKey::Digit0,         0x0B, 0x0B30, 0x0B29, kNone,  0x8100},
    {HostKey::Digit1,         0x02, 0x0231, 0x0221, kNone,  0x7800},
    {HostKey::Digit2,         0x03, 0x0332, 0x0340, 0x0300, 0x7900},  // Ctrl: NUL
    {HostKey::Digit3,         0x04, 0x0433, 0x0423, kNone,  0x7A00},
    {HostKey::Digit4,         0x05, 0x0534, 0x0524, kNone,  0x7B00},
    {HostKey::Digit5,         0x06, 0x0635, 0x0625, kNone,  0x7C00},
    {HostKey::Digit6,         0x07, 0x0736, 0x075E, 0x071E, 0x7D00},  // Ctrl: RS
    {HostKey::Digit7,         0x08, 0x0837, 0x0826, kNone,  0x7E00},
    {HostKey::Digit8,         0x09, 0x0938, 0x092A, kNone,  0x7F00},
    {HostKey::Digit9,         0x0A, 0x0A39, 0x0A28, kNone,  0x8000},
    {HostKey::Minus,          0x0C, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // Ctrl: US
    {HostKey::Equals,         0x0D, 0x0D3D, 0x0D2B, kNone,  0x8300},
    {HostKey::LeftBracket,    0x1A, 0x1A5B, 0x1A7B, 0x1A1B, kNone},   // Ctrl: ESC
    {HostKey::RightBracket,   0x1B, 0x1B5D, 0x1B7D, 0x1B1D, kNone},   // Ctrl: GS
    {HostKey::Backslash,      0x2B, 0x2B5C, 0x2B7C, 0x2B1C, kNone},   // Ctrl: FS
    {HostKey::Semicolon,      0x27, 0x273B, 0x273A, kNone,  kNone},
    {HostKey::Apostrophe,     0x28, 0x2827, 0x2822, kNone,  kNone},
    {HostKey::Grave,          0x29, 0x2960, 0x297E, kNone,  kNone},
    {HostKey::Comma,          0x33, 0x332C, 0x333C, kNone,  kNone},
    {HostKey::Period,         0x34, 0x342E, 0x343E, kNone,  kNone},
    {HostKey::Slash,          0x35, 0x352F, 0x353F, kNone,  kNone},
    {HostKey::Space,          0x39, 0x3920, 0x3920, 0x3920, 0x3920},
    {HostKey::Enter,          0x1C, 0x1C0D, 0x1C0D, 0x1C0A, kNone},
    {HostKey::Escape,         0x01, 0x011B, 0x011B, 0x011B, kNone},
    {HostKey::Backspace,      0x0E, 0x0E08, 0x0E08, 0x0E7F, kNone},  // Ctrl: DEL
    {HostKey::Tab,            0x0F, 0x0F09, 0x0F00, kNone,  kNone},
    // Shift, Ctrl and Alt move the function keys to 54h, 5Eh and 68h up.
    {HostKey::F1,             0x3B, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {HostKey::F2,             0x3C, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {HostKey::F3,             0x3D, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {HostKey::F4,             0x3E, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {HostKey::F5,             0x3F, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {HostKey::F6,             0x40, 0x4000, 0x5900, 0x6300, 0x6D00},
    {HostKey::F7,             0x41, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {HostKey::F8,             0x42, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {HostKey::F9,             0x43, 0x4300, 0x5C00, 0x6600, 0x7000},
    {HostKey::F10,            0x44, 0x4400, 0x5D00, 0x6700, 0x7100},
    // F11 and F12 only ever store codes from 85h up.
    {HostKey::F11,            0x57, kNone,  kNone,  kNone,  kNone},
    {HostKey::F12,            0x58, kNone,  kNone,  kNone,  kNone},
    // The grey cursor cluster: Shift changes nothing, Alt only stores
    // codes above 84h, and so do Ctrl with Up, Down, Insert and Delete.
    {HostKey::Up,             0x48, 0x4800, 0x4800, kNone,  kNone},
    {HostKey::Down,           0x50, 0x5000, 0x5000, kNone,  kNone},
    {HostKey::Left,           0x4B, 0x4B00, 0x4B00, 0x7300, kNone},
    {HostKey::Right,          0x4D, 0x4D00, 0x4D00, 0x7400, kNone},
    {HostKey::Home,           0x47, 0x4700, 0x4700, 0x7700, kNone},
    {HostKey::End,            0x4F, 0x4F00, 0x4F00, 0x7500, kNone},
    {HostKey::PageUp,         0x49, 0x4900, 0x4900, 0x8400, kNone},
    {HostKey::PageDown,       0x51, 0x5100, 0x5100, 0x7600, kNone},
    {HostKey::Insert,         0x52, 0x5200, 0x5200, kNone,  kNone},
    {HostKey::Delete,         0x53, 0x5300, 0x5300, kNone,  kNone},
};
// clang-format on

constexpr int kFirstKey = int(HostKey::A);
constexpr int kKeyCount = int(sizeof kKeys / sizeof kKeys[0]);

// Rows are looked up by position, so they must follow the enum exactly, and
// a key's plain code (where it has one) carries the key's own scan code.
constexpr bool RowsAreInOrder() {
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyRow& row = kKeys[i];
        if (int(row.key) != kFirstKey + i) return false;
        if (row.normal != kNone && row.normal >> 8 != row.scan) return false;
    }
    return int(kKeys[kKeyCount - 1].key) == int(HostKey::Delete);
}
static_assert(RowsAreInOrder());

constexpr bool IsLetter(HostKey key) { return key >= HostKey::A && key <= HostKey::Z; }

}  // namespace

KeyAction KeyActionFor(HostKey key, KeyModifiers mods) {
    if (key == HostKey::Pause) {
        // Pause on its own only holds the machine until the next key; with
        // Ctrl it is Break.
        return mods.ctrl ? KeyAction{KeyAction::CtrlBreak, 0x0000} : KeyAction{};
    }
    int index = int(key) - kFirstKey;
    if (index < 0 || index >= kKeyCount) return {};  // shifts, locks, None

    const KeyRow& row = kKeys[index];
    uint16_t code;
    if (mods.alt) {
        code = row.alt;
    } else if (mods.ctrl) {
        code = row.ctrl;
    } else {
        bool shifted = mods.shift != (mods.capsLock && IsLetter(key));
        code = shifted ? row.shift : row.normal;
    }
    if (code == kNone) return {};
    return {KeyAction::Store, code};
}

}  // namespace emu
