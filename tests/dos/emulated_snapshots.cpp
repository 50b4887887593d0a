// DumpScreen on the emulated PC: a copy of the machine's frame-buffer
// memory and of its DAC, kept for the test.
#include "emulated_snapshots.h"

#include "platform/emu/keyboard/keymap.h"
#include "platform/emu/machine/memory.h"
#include "show/show.h"

namespace dosconformance {
namespace {
emu::Machine* playing = nullptr;
EmulatedShow* recording = nullptr;
}  // namespace

EmulatedShow PlayWithSnapshots(const emu::Font8x8& font8x8, const emu::Font8x16& font8x16,
                               const emu::AdvertData* advert) {
    emu::MachineConfig config;
    config.font8x8 = font8x8;
    config.font8x16 = font8x16;
    if (advert) config.advert = *advert;
    emu::Machine machine(config);
    machine.PressKey(emu::HostKey::Enter);
    EmulatedShow show;
    playing = &machine;
    recording = &show;
    show.result = emu::RunProgram(machine, RunShow);
    playing = nullptr;
    recording = nullptr;
    return show;
}

}  // namespace dosconformance

void DumpScreen(DumpMoment moment) {
    using namespace dosconformance;
    if (!playing) return;
    Snapshot& snapshot = recording->snapshots[moment];
    const uint8_t* frameBuffer = playing->memory.bytes.data() + emu::kGraphicsMemory;
    snapshot.frameBuffer.assign(frameBuffer, frameBuffer + 64000);
    snapshot.dac.clear();
    for (const emu::DacEntry& entry : playing->vga.dac.entries) {
        snapshot.dac.insert(snapshot.dac.end(), entry.begin(), entry.end());
    }
    snapshot.taken = true;
}
