// Host cost of playing the whole show on the virtual clock, and the
// machine time of each of its phases.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "machine.h"
#include "platform/services.h"
#include "show/show.h"

namespace {

// What the program did on the buses, reduced to the moments that bound
// the show's phases.
struct PhaseWatch : emu::BusObserver {
    explicit PhaseWatch(emu::Machine& m) : machine(m) {}
    emu::Machine& machine;
    enum Kind { Timer, Retrace, Dac, FontQuery, ModeSet13h, KeyLook };
    struct Event {
        Kind kind;
        uint64_t ns;
        uint64_t videoWrites;  // drawing between two timer reads ends a pause
    };
    std::vector<Event> events;
    void Note(Kind kind) { events.push_back({kind, machine.time.now, machine.time.videoWrites}); }
    void TimerRead(uint32_t) override { Note(Timer); }
    void PortRead(uint16_t port, uint8_t) override {
        if (port == 0x3DA) Note(Retrace);
    }
    void PortWritten(uint16_t port, uint8_t) override {
        if (port == 0x3C8) Note(Dac);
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

void PrintPhases() {
    emu::Machine machine;
    PhaseWatch watch(machine);
    machine.observer = &watch;
    machine.PressKey(emu::HostKey::Enter);
    emu::RunResult result = emu::RunProgram(machine, RunShow);
    auto pauses = watch.Pauses();
    if (pauses.size() != 2 + 17) {
        std::fprintf(stderr, "unexpected pauses: %zu\n", pauses.size());
        return;
    }
    uint64_t mode = watch.First(PhaseWatch::ModeSet13h, 0);
    uint64_t scene = watch.First(PhaseWatch::Dac, pauses[0].second + 100'000'000);
    uint64_t greetings = watch.First(PhaseWatch::FontQuery, pauses[1].second);
    uint64_t keyWait = watch.First(PhaseWatch::KeyLook, pauses[2].first);
    struct Row {
        const char* phase;
        uint64_t from, to;
    } rows[] = {
        {"start-up to mode 13h", 0, mode},
        {"black (pre-delay)", pauses[0].first, pauses[0].second},
        {"flash and fade", pauses[0].second, scene},
        {"palette, backdrop, advert", scene, pauses[1].first},
        {"advert hold (pre-delay)", pauses[1].first, pauses[1].second},
        {"flash and fade", pauses[1].second, greetings},
        {"greetings lines", greetings, pauses[2].first},
        {"prompt reveal", pauses[2].first, keyWait},
        {"key wait to exit", keyWait, result.endNs},
    };
    std::fprintf(stderr, "machine time of each phase (ms):\n");
    for (const Row& row : rows) std::fprintf(stderr, "  %-28s %10.3f\n", row.phase, double(row.to - row.from) / 1e6);
    std::fprintf(stderr, "  %-28s %10.3f\n", "whole show", double(result.endNs) / 1e6);
}

void BM_WholeShowOnTheVirtualClock(benchmark::State& state) {
    for (auto _ : state) {
        emu::Machine machine;
        machine.PressKey(emu::HostKey::Enter);
        emu::RunResult result = emu::RunProgram(machine, RunShow);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_WholeShowOnTheVirtualClock)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

uint16_t pauseMs;

// A pause on the real-time clock: how far the wall time of the whole run
// (machine start to the program's end) is from the pause asked for.
void BM_PauseOnTheRealTimeClock(benchmark::State& state) {
    pauseMs = uint16_t(state.range(0));
    double worst = 0, total = 0;
    for (auto _ : state) {
        emu::Machine machine;
        emu::RealTimeClock clock;
        machine.clock = &clock;
        auto start = std::chrono::steady_clock::now();
        emu::RunProgram(machine, [] { Pause(pauseMs); });
        double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        double error = wallMs - pauseMs;
        total += error;
        worst = std::max(worst, std::abs(error));
    }
    state.counters["mean_error_ms"] = total / double(state.iterations());
    state.counters["worst_error_ms"] = worst;
}
BENCHMARK(BM_PauseOnTheRealTimeClock)->Arg(1)->Arg(200)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    PrintPhases();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
