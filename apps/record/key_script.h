// The keys of a recording and the clock that types them: the key that ends
// the show (a fixed time after the show begins to wait for it, or at a
// given machine time) and a Ctrl-Break. Time runs virtually: the machine
// goes as fast as the host can run it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock.h"
#include "keymap.h"
#include "machine.h"

namespace record {

struct KeyPlan {
    uint64_t holdNs = 0;                  // key wait to key, when keyAtNs is not set
    std::optional<uint64_t> keyAtNs;      // the key at this machine time
    std::optional<uint64_t> breakAtNs;    // Ctrl-Break at this machine time
};

// The key that ends the show: any key does; Space is what a viewer types.
constexpr emu::HostKey kEndingKey = emu::HostKey::Space;
constexpr const char* kEndingKeyName = "Space";

class KeyScriptClock : public emu::Clock {
public:
    explicit KeyScriptClock(const KeyPlan& plan);

    // The show has asked the keyboard BIOS for the first time whether a key
    // is waiting: the hold begins.
    void KeyWaitBegan(uint64_t atNs);

    // Called with each key press as it reaches the machine.
    std::function<void(uint64_t atNs, const std::string& key)> onPress;
    // Called after every frame with the machine time and the time the key
    // that ends the show is due, as far as known yet.
    std::function<void(uint64_t nowNs, std::optional<uint64_t> keyDueNs)> onFrame;
    // Ends the run (emu::RunStopped) at the next frame when it returns true.
    std::function<bool()> stopRequested;

    void Sync(emu::Machine& machine) override;

private:
    struct Press {
        uint64_t atNs;
        emu::HostKey key;
        emu::KeyModifiers modifiers;
        std::string name;
    };
    void Add(Press press);

    uint64_t holdNs;
    bool holdPending;
    std::optional<uint64_t> keyDueNs;
    std::vector<Press> presses;  // in time order
    size_t delivered = 0;        // the presses before this one have been typed
};

// Watches the buses for the show's first call of the keyboard BIOS
// (interrupt 16h): the key wait after the greetings page.
struct KeyWaitWatcher : emu::BusObserver {
    KeyWaitWatcher(emu::Machine& machine, KeyScriptClock& clock) : machine(machine), clock(clock) {}
    void Interrupt(uint8_t number, const Registers& before) override;

    emu::Machine& machine;
    KeyScriptClock& clock;
    bool seen = false;
};

}  // namespace record
