// Pause on the real-time clock: how far the wall time of the whole run
// (machine start to the program's end) is from the pause asked for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/emu/machine/machine.h"
#include "platform/services.h"

namespace {

uint16_t pauseMs;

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
