/*
 * Computes in whole numbers, widened to 64 bits: 2 inputs over 4 outputs give 0, 0, 1, 1.
 */
#include "centre_samples.h"

#include <algorithm>

namespace host {

std::vector<int> CentreSamples(int inputs, int outputs) {
    std::vector<int> samples(size_t(std::max(0, outputs)));
    for (int i = 0; i < outputs; ++i) samples[size_t(i)] = int((2LL * i + 1) * inputs / (2LL * outputs));
    return samples;
}

}  // namespace host
