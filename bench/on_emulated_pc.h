// Runs a benchmark's timing loop as a program on a fresh emulated PC on
// the virtual clock, so that what it times is the show's own code on its
// own primitives, and counts the machine time that code takes.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// `setUp` runs first (not timed), then `body` once per iteration. Sets
// the counter machine_ms: the machine time of one call of `body`.
void TimeOnEmulatedPc(benchmark::State& state, void (*setUp)(), void (*body)());

}  // namespace bench
