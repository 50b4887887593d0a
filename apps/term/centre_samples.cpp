#include "centre_samples.h"

#include <algorithm>

namespace term {

std::vector<int> CentreSamples(int inputs, int outputs) {
    std::vector<int> samples(std::max(0, outputs));
    for (int i = 0; i < outputs; ++i) {
        // The centre of output dot i is at (i + 1/2) * inputs / outputs.
        long position = (2L * i + 1) * inputs / (2L * outputs);
        samples[i] = int(std::min<long>(position, inputs - 1));
    }
    return samples;
}

}  // namespace term
