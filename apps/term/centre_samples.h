// Nearest-neighbour scaling from pixel centres: each output dot takes the
// picture pixel under its centre, so every colour drawn is one the VGA
// sent, with sharp edges at any size.
#pragma once

#include <vector>

namespace term {

// For each of `outputs` dots across (or down), the picture pixel of
// `inputs` under its centre.
std::vector<int> CentreSamples(int inputs, int outputs);

}  // namespace term
