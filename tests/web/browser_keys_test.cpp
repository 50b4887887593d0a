// The page's key table: browser key codes to the emulated keyboard.
#include "browser_keys.h"

#include <gtest/gtest.h>

namespace {

using emu::HostKey;

TEST(BrowserKeys, KeysMapByPositionWithTheirModifiers) {
    struct Case {
        const char* code;
        unsigned modifiers;
        HostKey key;  // None: no press
        bool shift;
        bool ctrl;
    };
    const Case cases[] = {
        {"KeyA", 0, HostKey::A, false, false},
        {"KeyQ", web::kShift, HostKey::Q, true, false},
        {"Pause", web::kCtrl, HostKey::Pause, false, true},  // Ctrl-Break
        {"ShiftRight", 0, HostKey::Shift, false, false},
        {"IntlBackslash", 0, HostKey::Backslash, false, false},
        {"Numpad7", web::kNumLock, HostKey::Digit7, false, false},
        {"Numpad7", 0, HostKey::Home, false, false},
        {"Numpad5", 0, HostKey::None, false, false},
        {"NumpadMultiply", 0, HostKey::Digit8, true, false},
        {"MetaLeft", 0, HostKey::None, false, false},
        {"", 0, HostKey::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::optional<web::KeyPress> press = web::KeyPressFor(c.code, c.modifiers);
        if (c.key == HostKey::None) {
            EXPECT_FALSE(press);
            continue;
        }
        ASSERT_TRUE(press);
        EXPECT_EQ(press->key, c.key);
        EXPECT_EQ(press->modifiers.shift, c.shift);
        EXPECT_EQ(press->modifiers.ctrl, c.ctrl);
    }
}

}  // namespace
