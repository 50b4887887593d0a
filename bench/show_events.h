// What the show does on the buses, reduced to the moments that bound its
// phases and its waits: mode sets, DAC writes, timer reads, retrace
// polls, font queries and key looks, each with its machine time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/emu/emulated_pc.h"

namespace bench {

struct ShowEvents : emu::BusObserver {
    explicit ShowEvents(const emu::EmulatedPc& pc) : pc(pc) {}

    enum Kind { Timer, Retrace, Dac, FontQuery, ModeSet13h, KeyLook };
    struct Event {
        Kind kind;
        uint64_t ns;
        uint64_t videoWrites;  // drawing between two timer reads ends a pause
        bool inRetrace;        // for Retrace: the beam was in the vertical retrace
        uint32_t count;        // for Timer: the count read
    };

    // A run of timer reads with no drawing between them: a pause.
    struct Pause {
        uint64_t fromNs, toNs;   // its first and its last read
        uint32_t shortByCounts;  // counts since the first read at the last read but one
        uint32_t endedAtCounts;  // and at the last read, the one that ended it
    };
    std::vector<Pause> Pauses() const;
    // The first event of `kind` after `after` ns; 0 when there is none.
    uint64_t First(Kind kind, uint64_t after) const;
    // The retrace polls that saw the retrace over, after one that saw it
    // under way, between two machine times: one per wait for a retrace's end.
    size_t RetraceEnds(uint64_t from, uint64_t to) const;

    void TimerRead(uint32_t) override;
    void PortRead(uint16_t port, uint8_t value) override;
    void PortWritten(uint16_t port, uint8_t) override;
    void Interrupt(uint8_t number, const Registers& regs) override;

    const emu::EmulatedPc& pc;
    std::vector<Event> events;

private:
    void Note(Kind kind, bool inRetrace = false, uint32_t count = 0);
};

}  // namespace bench
