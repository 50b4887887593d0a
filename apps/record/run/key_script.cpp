#include "run/key_script.h"

#include "platform/interrupts.h"

namespace record {

namespace {
constexpr emu::KeyModifiers kCtrl{.ctrl = true};
}  // namespace

std::string KeyName(emu::HostKey key, emu::KeyModifiers modifiers) {
    if (key == emu::HostKey::Pause && modifiers.ctrl) return "Ctrl-Break";
    if (key == kEndingKey) return "Space";
    return "key " + std::to_string(int(key));
}

KeyTypist::KeyTypist(emu::EmulatedPc& machine, const KeyPlan& plan)
    : pc(machine), holdNs(plan.holdNs), holdPending(!plan.keyAtNs) {
    if (plan.keyAtNs) {
        keyDueNs = *plan.keyAtNs;
        pc.TypeKey(*plan.keyAtNs, kEndingKey);
    }
    if (plan.breakAtNs) pc.TypeKey(*plan.breakAtNs, emu::HostKey::Pause, kCtrl);
}

void KeyTypist::Interrupt(uint8_t number, const Registers&) {
    if (!holdPending || number != kKeyboardBiosInterrupt) return;
    holdPending = false;
    keyDueNs = pc.Now() + holdNs;
    pc.TypeKey(*keyDueNs, kEndingKey);
}

}  // namespace record
