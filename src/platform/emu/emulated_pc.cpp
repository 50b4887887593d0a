#include "platform/emu/emulated_pc.h"

#include <utility>

#include "platform/emu/machine/machine.h"
#include "platform/emu/vga/beam.h"
#include "platform/emu/vga/scanout.h"
#include "show/show.h"

namespace emu {

EmulatedPc::EmulatedPc(MachineConfig config) : machine(std::make_unique<Machine>(std::move(config))) {}

EmulatedPc::~EmulatedPc() = default;

void EmulatedPc::TypeKey(uint64_t atNs, HostKey key, KeyModifiers modifiers) {
    machine->keys.Add({atNs, key, modifiers});
}

bool EmulatedPc::TypeKeyNow(HostKey key, KeyModifiers modifiers) { return machine->keys.AddToInbox(key, modifiers); }

void EmulatedPc::TypeKeyBeforeStart(HostKey key, KeyModifiers modifiers) { machine->PressKey(key, modifiers); }

void EmulatedPc::Observe(BusObserver* observer) { machine->observer = observer; }

RunResult EmulatedPc::RunShow(Display& display, Clock* clock) { return Run(::RunShow, display, clock); }

RunResult EmulatedPc::Run(void (*program)(), Display& display, Clock* clock) {
    machine->display = &display;
    machine->clock = clock;
    RunResult result = RunProgram(*machine, program);
    machine->display = nullptr;
    machine->clock = nullptr;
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
    machine->display = &oneFrame;
    while (!oneFrame.done) machine->Idle();
    machine->display = nullptr;
}

Frame EmulatedPc::ScreenNow() const { return Scanout::Snapshot(machine->vga, machine->memory, machine->time.now); }

uint64_t EmulatedPc::Now() const { return machine->time.now; }

uint64_t EmulatedPc::FrameEndAtOrAfter(uint64_t ns) { return emu::FrameEndAtOrAfter(ns); }

uint8_t EmulatedPc::VideoMode() const { return machine->VideoMode(); }

uint64_t EmulatedPc::VideoWrites() const { return machine->time.videoWrites; }

std::span<const uint8_t> EmulatedPc::MemoryNow() const {
    return {machine->memory.bytes.data(), machine->memory.bytes.size()};
}

}  // namespace emu
