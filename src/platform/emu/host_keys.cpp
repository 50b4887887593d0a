// The host keypad's stand-ins: the emulated keyboard has no keypad, so a
// keypad key is typed as the key that gives the same character (or, with
// NumLock off, the grey key it doubles as).
#include "platform/emu/host_keys.h"

namespace emu {

namespace {

struct KeypadRow {
    KeypadKey key;
    HostKey withNumLock;
    bool shifted;  // the character needs Shift on the main block
    HostKey withoutNumLock;
};

constexpr KeypadRow kKeypad[] = {
    {KeypadKey::Digit0, HostKey::Digit0, false, HostKey::Insert},
    {KeypadKey::Digit1, HostKey::Digit1, false, HostKey::End},
    {KeypadKey::Digit2, HostKey::Digit2, false, HostKey::Down},
    {KeypadKey::Digit3, HostKey::Digit3, false, HostKey::PageDown},
    {KeypadKey::Digit4, HostKey::Digit4, false, HostKey::Left},
    {KeypadKey::Digit5, HostKey::Digit5, false, HostKey::None},
    {KeypadKey::Digit6, HostKey::Digit6, false, HostKey::Right},
    {KeypadKey::Digit7, HostKey::Digit7, false, HostKey::Home},
    {KeypadKey::Digit8, HostKey::Digit8, false, HostKey::Up},
    {KeypadKey::Digit9, HostKey::Digit9, false, HostKey::PageUp},
    {KeypadKey::Decimal, HostKey::Period, false, HostKey::Delete},
    {KeypadKey::Divide, HostKey::Slash, false, HostKey::Slash},
    {KeypadKey::Multiply, HostKey::Digit8, true, HostKey::Digit8},
    {KeypadKey::Subtract, HostKey::Minus, false, HostKey::Minus},
    {KeypadKey::Add, HostKey::Equals, true, HostKey::Equals},
    {KeypadKey::Enter, HostKey::Enter, false, HostKey::Enter},
};

// Indexed by KeypadKey.
constexpr bool InKeypadOrder() {
    for (size_t i = 0; i < sizeof kKeypad / sizeof kKeypad[0]; ++i) {
        if (size_t(kKeypad[i].key) != i) return false;
    }
    return true;
}
static_assert(InKeypadOrder());

}  // namespace

StandIn KeypadStandIn(KeypadKey key, bool numLock) {
    const KeypadRow& row = kKeypad[size_t(key)];
    // The operator keys are the same with NumLock on or off.
    bool operatorKey = row.withNumLock == row.withoutNumLock;
    if (!numLock && !operatorKey) return {row.withoutNumLock, false};
    return {row.withNumLock, row.shifted};
}

}  // namespace emu
