#include "effects/colour_ramp.h"

void SpreadColourStops(const DacBytes* stops, uint8_t stopCount, DacBytes* to, uint16_t entries) {
    if (stopCount == 0) return;
    // One stop is a run of one colour, its own two ends.
    unsigned runs = stopCount > 1 ? stopCount - 1u : 1u;
    const uint8_t* a = &stops[0].red;
    const uint8_t* b = stopCount > 1 ? a + 3 : a;
    uint8_t* entry = &to[0].red;
    unsigned first = 0;
    for (unsigned k = 1; k <= runs; ++k, a += 3, b += 3) {
        unsigned next = entries * k / runs;
        // Steps of the run's straight line, 0 for a run of one entry; a
        // run of none (more stops than entries) draws nothing.
        unsigned n = next - first - 1;
        for (unsigned j = 0; first + j < next; ++j) {
            for (unsigned c = 0; c < 3; ++c) {
                *entry++ = n == 0 ? a[c] : static_cast<uint8_t>((a[c] * (n - j) + b[c] * j + n / 2) / n);
            }
        }
        first = next;
    }
}
