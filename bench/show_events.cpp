/*
 * Collects bus callbacks into one list in the order they arrive, which the queries then scan from
 * the front. Each entry carries the machine time and the video write total at that moment, so
 * drawing needs no event of its own: it shows as a changed total between two timer reads.
 */
#include "show_events.h"

#include "platform/interrupts.h"
#include "platform/vga_ports.h"

namespace bench {

void ShowEvents::Note(Kind kind, bool inRetrace, uint32_t count) {
    events.push_back({kind, pc.Now(), pc.VideoWrites(), inRetrace, count});
}

void ShowEvents::TimerRead(uint32_t count) { Note(Timer, false, count); }

void ShowEvents::PortRead(uint16_t port, uint8_t value) {
    if (port == kInputStatus1Colour) Note(Retrace, (value & kStatusVerticalRetrace) != 0);
}

void ShowEvents::PortWritten(uint16_t port, uint8_t) {
    if (port == kDacWriteAddressPort) Note(Dac);
}

void ShowEvents::Interrupt(uint8_t number, const Registers& regs) {
    if (number == kVideoBiosInterrupt && regs.ax == 0x0013) Note(ModeSet13h);
    if (number == kVideoBiosInterrupt && regs.ax == 0x1130) Note(FontQuery);
    if (number == kKeyboardBiosInterrupt) Note(KeyLook);
}

std::vector<ShowEvents::Pause> ShowEvents::Pauses() const {
    std::vector<Pause> pauses;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != Timer) continue;
        size_t j = i;
        // An event of another kind, such as a retrace poll, also ends the run. Counts 100, 400 and
        // 900 in one run give 300 for the last read but one and 800 for the last; a lone read
        // gives 0 and 0.
        while (j + 1 < events.size() && events[j + 1].kind == Timer &&
               events[j + 1].videoWrites == events[j].videoWrites) {
            ++j;
        }
        uint32_t start = events[i].count;
        uint32_t lastButOne = events[j > i ? j - 1 : i].count;
        pauses.push_back({events[i].ns, events[j].ns, lastButOne - start, events[j].count - start});
        i = j;
    }
    return pauses;
}

uint64_t ShowEvents::First(Kind kind, uint64_t after) const {
    for (const Event& e : events) {
        if (e.kind == kind && e.ns > after) return e.ns;
    }
    return 0;
}

size_t ShowEvents::RetraceEnds(uint64_t from, uint64_t to) const {
    size_t ends = 0;
    bool sawRetrace = false;
    for (const Event& e : events) {
        if (e.kind != Retrace || e.ns < from || e.ns > to) continue;
        // Only a change from in retrace to out of it counts: polls of 1, 1, 0, 0, 1, 0 give 2.
        if (sawRetrace && !e.inRetrace) ++ends;
        sawRetrace = e.inRetrace;
    }
    return ends;
}

}  // namespace bench
