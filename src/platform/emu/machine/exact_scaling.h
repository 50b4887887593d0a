// value * numerator / denominator rounded down or up, exact in 64-bit
// arithmetic (as the result is, modulo 2^64): the whole denominators in
// `value` are scaled apart from the rest, so no product needs more than
// 64 bits as long as numerator * denominator does not. The clock's unit
// conversions (ns, dots, PIT counts) run at every beam and timer event; a
// 128-bit division there is a library call each time.
#pragma once

#include <cstdint>

#include "platform/emu/machine/inside.h"

namespace emu {

constexpr uint64_t ScaleDown(uint64_t value, uint64_t numerator, uint64_t denominator) {
    return value / denominator * numerator + value % denominator * numerator / denominator;
}

constexpr uint64_t ScaleUp(uint64_t value, uint64_t numerator, uint64_t denominator) {
    return value / denominator * numerator + (value % denominator * numerator + denominator - 1) / denominator;
}

}  // namespace emu
