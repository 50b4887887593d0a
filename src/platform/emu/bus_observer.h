// What a host may watch of a run: the program's interrupts, port accesses,
// timer reads and the keys reaching the keyboard BIOS (EmulatedPc::Observe).
#pragma once

#include <cstdint>

#include "platform/emu/host_keys.h"
#include "platform/registers.h"

namespace emu {

// Every call comes on the machine's thread, before the machine acts
// (interrupts) or after (ports, with the value read).
struct BusObserver {
    virtual ~BusObserver() = default;
    virtual void Interrupt(uint8_t /*number*/, const Registers& /*before*/) {}
    // When the interrupt has returned (not for the end of the program).
    virtual void InterruptDone(uint8_t /*number*/, const Registers& /*after*/) {}
    virtual void PortWritten(uint16_t /*port*/, uint8_t /*value*/) {}
    virtual void PortRead(uint16_t /*port*/, uint8_t /*value*/) {}
    virtual void TimerRead(uint32_t /*count*/) {}
    // A host key press reaching the keyboard BIOS, before the BIOS acts.
    virtual void KeyArrived(HostKey /*key*/, KeyModifiers /*modifiers*/) {}
};

}  // namespace emu
