// A whole-screen fill in mode 13h: the host time of one FillScreen and
// the machine time it takes on the emulated PC (64,000 video-memory
// writes), which must stay under one frame for the fade to keep up.
#include <benchmark/benchmark.h>

#include "on_emulated_pc.h"
#include "platform/vga.h"

namespace {

ColorIndex fillColour;

void BM_FillScreen(benchmark::State& state) {
    bench::TimeOnEmulatedPc(
        state, [] { SetVideoMode(kMode13h); }, [] { FillScreen(fillColour++); });
}
BENCHMARK(BM_FillScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
