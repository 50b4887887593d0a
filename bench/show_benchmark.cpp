// Host cost of playing the whole show on the virtual clock, and the
// machine time of each of its phases.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "show_phases.h"

namespace {

void BM_WholeShowOnTheVirtualClock(benchmark::State& state) {
    emu::NoDisplay display;
    emu::RunResult result;
    for (auto _ : state) {
        emu::EmulatedPc pc;
        pc.TypeKeyBeforeStart(emu::HostKey::Enter);
        result = pc.Run(RunShow, display);
        benchmark::DoNotOptimize(result);
    }
    state.counters["machine_ms"] = double(result.endNs) / 1e6;
}
BENCHMARK(BM_WholeShowOnTheVirtualClock)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One entry per phase, in the show's order, its machine time a counter.
bool RegisterShowPhases() {
    auto phases = bench::MeasureShowPhases();
    for (const bench::ShowPhase& phase : phases) {
        double ms = phase.machineMs;
        std::string label = phase.label;
        benchmark::RegisterBenchmark(("BM_ShowPhase/" + phase.name).c_str(), [ms, label](benchmark::State& state) {
            for (auto _ : state) {
            }
            state.counters["machine_ms"] = ms;
            state.SetLabel(label);
        })->Iterations(1);
    }
    return !phases.empty();
}

}  // namespace

int main(int argc, char** argv) {
    bool phasesMeasured = RegisterShowPhases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return phasesMeasured ? 0 : 1;
}
