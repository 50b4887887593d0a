#include "platform/emu/emulated_pc.h"

#include <utility>

namespace emu {

EmulatedPc::EmulatedPc(MachineConfig config) : machine(std::move(config)) {}

void EmulatedPc::TypeKey(uint64_t atNs, HostKey key, KeyModifiers modifiers) {
    machine.keys.Add({atNs, key, modifiers});
}

bool EmulatedPc::TypeKeyNow(HostKey key, KeyModifiers modifiers) {
    return machine.keys.AddToInbox(key, modifiers);
}

void EmulatedPc::TypeKeyBeforeStart(HostKey key, KeyModifiers modifiers) {
    machine.PressKey(key, modifiers);
}

RunResult EmulatedPc::Run(void (*program)(), Display& display, Clock* clock) {
    machine.display = &display;
    machine.clock = clock;
    RunResult result = RunProgram(machine, program);
    machine.display = nullptr;
    machine.clock = nullptr;
    return result;
}

void EmulatedPc::FinishFrame(Display& display) {
    // The display sees one frame more: the one the beam was scanning.
    struct OneFrame : Display {
        explicit OneFrame(Display& to) : to(to) {}
        bool FrameDone(const Frame& frame) override {
            done = true;
            to.FrameDone(frame);
            return true;
        }
        Display& to;
        bool done = false;
    } oneFrame(display);
    machine.display = &oneFrame;
    while (!oneFrame.done) machine.Idle();
    machine.display = nullptr;
}

}  // namespace emu
