// The keys of a recording: the key that ends the show (a fixed time after
// the show begins to wait for it, or at a given machine time) and a
// Ctrl-Break, typed on the emulated PC at their machine times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/emu/emulated_pc.h"

namespace record {

struct KeyPlan {
    uint64_t holdNs = 0;                // key wait to key, when keyAtNs is not set
    std::optional<uint64_t> keyAtNs;    // the key at this machine time
    std::optional<uint64_t> breakAtNs;  // Ctrl-Break at this machine time
};

// The key that ends the show: any key does; Space is what a viewer types.
constexpr emu::HostKey kEndingKey = emu::HostKey::Space;

// How the recording names a key press: "Space", "Ctrl-Break".
std::string KeyName(emu::HostKey key, emu::KeyModifiers modifiers);

// Types the plan's keys on `pc`. The key after the hold waits for the
// show's first call of the keyboard BIOS (interrupt 16h), the key wait
// after the greetings page, which the typist watches the buses for.
class KeyTypist : public emu::BusObserver {
public:
    KeyTypist(emu::EmulatedPc& pc, const KeyPlan& plan);

    // When the key that ends the show is due, as far as known yet.
    std::optional<uint64_t> KeyDueNs() const { return keyDueNs; }

    void Interrupt(uint8_t number, const Registers& before) override;

private:
    emu::EmulatedPc& pc;
    uint64_t holdNs;
    bool holdPending;
    std::optional<uint64_t> keyDueNs;
};

}  // namespace record
