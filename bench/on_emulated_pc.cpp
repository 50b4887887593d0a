#include "on_emulated_pc.h"

#include <cstdint>

#include "platform/emu/machine/machine.h"

namespace bench {
namespace {

// A program takes no arguments: what it needs comes through these.
benchmark::State* timedState;
emu::Machine* timedMachine;
void (*timedSetUp)();
void (*timedBody)();
uint64_t bodyMachineNs;

void TimedProgram() {
    timedSetUp();
    for (auto _ : *timedState) {
        uint64_t before = timedMachine->time.now;
        timedBody();
        bodyMachineNs += timedMachine->time.now - before;
    }
}

}  // namespace

void TimeOnEmulatedPc(benchmark::State& state, void (*setUp)(), void (*body)()) {
    emu::Machine machine;
    timedState = &state;
    timedMachine = &machine;
    timedSetUp = setUp;
    timedBody = body;
    bodyMachineNs = 0;
    emu::RunProgram(machine, TimedProgram);
    state.counters["machine_ms"] =
        benchmark::Counter(double(bodyMachineNs) / 1e6, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
