// The machine has one bus observer; the recorder has several.
#pragma once

#include <vector>

#include "platform/emu/emulated_pc.h"

namespace record {

struct BusFanOut : emu::BusObserver {
    std::vector<emu::BusObserver*> observers;

    void Interrupt(uint8_t number, const Registers& before) override {
        for (auto* observer : observers) observer->Interrupt(number, before);
    }
    void InterruptDone(uint8_t number, const Registers& after) override {
        for (auto* observer : observers) observer->InterruptDone(number, after);
    }
    void PortWritten(uint16_t port, uint8_t value) override {
        for (auto* observer : observers) observer->PortWritten(port, value);
    }
    void PortRead(uint16_t port, uint8_t value) override {
        for (auto* observer : observers) observer->PortRead(port, value);
    }
    void TimerRead(uint32_t count) override {
        for (auto* observer : observers) observer->TimerRead(count);
    }
    void KeyArrived(emu::HostKey key, emu::KeyModifiers modifiers) override {
        for (auto* observer : observers) observer->KeyArrived(key, modifiers);
    }
};

}  // namespace record
