// The emulated PC of the current input, built in the same storage for
// every input: under AddressSanitizer each fresh 1 MiB allocation is new
// memory (freed blocks wait in quarantine), and its page faults would cost
// more than the input itself.
#pragma once

#include <new>

#include "platform/emu/machine/machine.h"

namespace fuzz {

class MachineSlot {
public:
    MachineSlot() = default;
    MachineSlot(const MachineSlot&) = delete;
    MachineSlot& operator=(const MachineSlot&) = delete;
    ~MachineSlot() { Clear(); }

    // A machine powered on with `config`, in place of the previous one.
    emu::Machine& PowerOn(emu::MachineConfig config = {}) {
        Clear();
        machine = new (storage) emu::Machine(std::move(config));
        return *machine;
    }

private:
    void Clear() {
        if (machine) machine->~Machine();
        machine = nullptr;
    }

    alignas(emu::Machine) unsigned char storage[sizeof(emu::Machine)];
    emu::Machine* machine = nullptr;
};

}  // namespace fuzz
