#include "scripted_clock.h"

#include "machine.h"

namespace emu {

void ScriptedClock::Sync(Machine& machine) {
    while (delivered < presses.size() && presses[delivered].atNs <= machine.time.now) {
        const Press& press = presses[delivered++];
        machine.PressKey(press.key, press.modifiers);
    }
    if (machine.time.now >= stopAtNs) throw RunStopped{};
}

}  // namespace emu
