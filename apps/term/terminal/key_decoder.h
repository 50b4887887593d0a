// Keys from the bytes a terminal sends: ASCII, control characters and the
// usual escape sequences for cursor, editing and function keys, turned
// into the PC keyboard's keys. Replies and unknown sequences are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/emu/host_keys.h"

namespace term {

struct TypedKey {
    emu::HostKey key = emu::HostKey::None;
    emu::KeyModifiers modifiers;
};

class KeyDecoder {
public:
    // Appends the keys in `data`. An escape at the end of the data is
    // the Escape key: a terminal sends a key's sequence in one piece.
    void Feed(const char* data, size_t size, std::vector<TypedKey>& keys);

private:
    enum class State { Ground, Escape, Csi, Ss3, String, StringEscape, AfterReturn };
    void CsiKey(char final, std::vector<TypedKey>& keys);

    static constexpr size_t kLongestSequence = 32;
    State state = State::Ground;
    std::string parameters;
};

// The key and shift state that type ASCII character `c`; None for
// characters no key types.
TypedKey KeyForCharacter(unsigned char c);

}  // namespace term
