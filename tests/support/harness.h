// Helpers for running the show (or a piece of it) on an emulated PC in a
// test: recording interrupts and frames, reading the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/emu/emulated_pc.h"
#include "platform/emu/machine/machine.h"
#include "show/show.h"
#include "support/machine_time.h"

namespace test {

struct InterruptCall {
    uint8_t number;
    Registers regs;
    uint64_t atNs;
};

// Every interrupt the program calls, and an optional look at the machine
// at that moment.
struct InterruptLog : emu::BusObserver {
    explicit InterruptLog(emu::Machine& m) : machine(m) {}
    emu::Machine& machine;
    std::vector<InterruptCall> calls;
    std::function<void(const InterruptCall&)> onCall;

    void Interrupt(uint8_t number, const Registers& before) override {
        calls.push_back({number, before, machine.time.now});
        if (onCall) onCall(calls.back());
    }
    size_t Count(uint8_t number, uint8_t ah) const {
        size_t n = 0;
        for (const auto& call : calls) n += call.number == number && (call.regs.ax >> 8) == ah;
        return n;
    }
};

// Hands each finished frame to a function, and ends the run at the first
// frame end at or after `stopAtNs` of the machine time `now` tells.
struct FrameTap : emu::Display {
    std::function<void(const emu::Frame&)> onFrame;
    std::function<uint64_t()> now;
    uint64_t stopAtNs = ~uint64_t{0};
    bool FrameDone(const emu::Frame& frame) override {
        if (onFrame) onFrame(frame);
        return !now || now() < stopAtNs;
    }
};

// The characters of a text row as they stand in text memory.
inline std::string TextRow(const emu::Machine& machine, uint32_t base, int row, int columns) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        text += char(machine.memory.Read(base + uint32_t(row * columns + column) * 2));
    }
    return text;
}

inline uint8_t BdaByte(const emu::Machine& machine, uint16_t field) {
    return machine.memory.Read(emu::LinearAddress(0x40, field));
}

inline uint16_t BdaWord(const emu::Machine& machine, uint16_t field) {
    return machine.memory.ReadWord(emu::LinearAddress(0x40, field));
}

}  // namespace test
