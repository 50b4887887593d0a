#include "show_phases.h"

#include <cstdio>
#include <utility>

#include "platform/emu/emulated_pc.h"
#include "show/show.h"

namespace bench {
namespace {

// The pre-delay before each flash and the 17 steps of the exit prompt.
constexpr size_t kShowPauses = 2 + 17;
// The fade's last fill is under way this long after its pre-delay ends at
// the latest (64 frames of 14.27 ms are 913 ms); the scene palette's first
// DAC write comes after it.
constexpr uint64_t kFadeShorterThanNs = 100'000'000;

// What the program did on the buses, reduced to the moments that bound
// the show's phases.
struct PhaseWatch : emu::BusObserver {
    explicit PhaseWatch(const emu::EmulatedPc& pc) : pc(pc) {}
    const emu::EmulatedPc& pc;
    enum Kind { Timer, Retrace, Dac, FontQuery, ModeSet13h, KeyLook };
    struct Event {
        Kind kind;
        uint64_t ns;
        uint64_t videoWrites;  // drawing between two timer reads ends a pause
    };
    std::vector<Event> events;
    void Note(Kind kind) { events.push_back({kind, pc.Now(), pc.VideoWrites()}); }
    void TimerRead(uint32_t) override { Note(Timer); }
    void PortRead(uint16_t port, uint8_t) override {
        if (port == 0x3DA) Note(Retrace);  // VGA input status 1
    }
    void PortWritten(uint16_t port, uint8_t) override {
        if (port == 0x3C8) Note(Dac);  // VGA DAC write address
    }
    void Interrupt(uint8_t number, const Registers& regs) override {
        if (number == 0x10 && regs.ax == 0x0013) Note(ModeSet13h);
        if (number == 0x10 && regs.ax == 0x1130) Note(FontQuery);
        if (number == 0x16) Note(KeyLook);
    }

    // Runs of timer reads are the pauses: start and end of each.
    std::vector<std::pair<uint64_t, uint64_t>> Pauses() const {
        std::vector<std::pair<uint64_t, uint64_t>> pauses;
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].kind != Timer) continue;
            size_t j = i;
            while (j + 1 < events.size() && events[j + 1].kind == Timer &&
                   events[j + 1].videoWrites == events[j].videoWrites) {
                ++j;
            }
            pauses.push_back({events[i].ns, events[j].ns});
            i = j;
        }
        return pauses;
    }
    uint64_t First(Kind kind, uint64_t after) const {
        for (const Event& e : events) {
            if (e.kind == kind && e.ns > after) return e.ns;
        }
        return 0;
    }
};

}  // namespace

std::vector<ShowPhase> MeasureShowPhases() {
    emu::NoDisplay display;
    emu::EmulatedPc pc;
    PhaseWatch watch(pc);
    pc.Observe(&watch);
    pc.TypeKeyBeforeStart(emu::HostKey::Enter);
    emu::RunResult result = pc.Run(RunShow, display);
    auto pauses = watch.Pauses();
    if (!result.exited || pauses.size() != kShowPauses) {
        std::fprintf(stderr, "show phases: %zu pauses, expected %zu\n", pauses.size(), kShowPauses);
        return {};
    }
    uint64_t mode = watch.First(PhaseWatch::ModeSet13h, 0);
    uint64_t scene = watch.First(PhaseWatch::Dac, pauses[0].second + kFadeShorterThanNs);
    uint64_t greetings = watch.First(PhaseWatch::FontQuery, pauses[1].second);
    uint64_t keyWait = watch.First(PhaseWatch::KeyLook, pauses[2].first);
    struct Span {
        const char* name;
        const char* label;
        uint64_t from, to;
    } spans[] = {
        {"startup", "start-up to mode 13h", 0, mode},
        {"black", "black (pre-delay)", pauses[0].first, pauses[0].second},
        {"first_fade", "flash and fade", pauses[0].second, scene},
        {"advert", "palette, backdrop, advert", scene, pauses[1].first},
        {"advert_hold", "advert hold (pre-delay)", pauses[1].first, pauses[1].second},
        {"second_fade", "flash and fade", pauses[1].second, greetings},
        {"greetings", "greetings lines", greetings, pauses[2].first},
        {"prompt", "prompt reveal", pauses[2].first, keyWait},
        {"key_wait", "key wait to exit", keyWait, result.endNs},
        {"whole_show", "whole show", 0, result.endNs},
    };
    std::vector<ShowPhase> phases;
    for (const Span& span : spans) phases.push_back({span.name, span.label, double(span.to - span.from) / 1e6});
    return phases;
}

}  // namespace bench
