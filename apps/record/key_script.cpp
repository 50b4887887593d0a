#include "key_script.h"

#include <algorithm>

namespace record {

namespace {
constexpr uint8_t kKeyboardBios = 0x16;
}  // namespace

KeyScriptClock::KeyScriptClock(const KeyPlan& plan)
    : holdNs(plan.holdNs), holdPending(!plan.keyAtNs) {
    if (plan.keyAtNs) {
        keyDueNs = *plan.keyAtNs;
        Add({*plan.keyAtNs, kEndingKey, {}, kEndingKeyName});
    }
    if (plan.breakAtNs) {
        emu::KeyModifiers ctrl;
        ctrl.ctrl = true;
        Add({*plan.breakAtNs, emu::HostKey::Pause, ctrl, "Ctrl-Break"});
    }
}

void KeyScriptClock::Add(Press press) {
    // After every press due at the same time or earlier: those delivered so
    // far stay in front.
    auto at = std::upper_bound(presses.begin() + ptrdiff_t(delivered), presses.end(), press.atNs,
                               [](uint64_t t, const Press& p) { return t < p.atNs; });
    presses.insert(at, std::move(press));
}

void KeyScriptClock::KeyWaitBegan(uint64_t atNs) {
    if (!holdPending) return;
    holdPending = false;
    keyDueNs = atNs + holdNs;
    Add({*keyDueNs, kEndingKey, {}, kEndingKeyName});
}

void KeyScriptClock::Sync(emu::Machine& machine) {
    // A press is delivered at the first frame end at or after its time, as
    // a keyboard interrupt comes between two instructions of the program.
    while (delivered < presses.size() && presses[delivered].atNs <= machine.time.now) {
        Press press = presses[delivered++];
        if (onPress) onPress(machine.time.now, press.name);
        machine.PressKey(press.key, press.modifiers);
    }
    if (onFrame) onFrame(machine.time.now, keyDueNs);
    if (stopRequested && stopRequested()) throw emu::RunStopped{};
}

void KeyWaitWatcher::Interrupt(uint8_t number, const Registers&) {
    if (seen || number != kKeyboardBios) return;
    seen = true;
    clock.KeyWaitBegan(machine.time.now);
}

}  // namespace record
