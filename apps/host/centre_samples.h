// Nearest-neighbour scaling from pixel centres: each output dot takes the
// picture pixel under its centre, so every colour drawn is one the VGA
// sent, with sharp edges at any size. The window's software scaler and the
// terminal's half blocks and sixels scale through it.
#pragma once

#include <vector>

namespace host {

// For each of `outputs` dots across (or down), the pixel of `inputs`
// under its centre: floor((i + 1/2) * inputs / outputs), which is below
// `inputs` for every i below `outputs`. The samples never decrease.
std::vector<int> CentreSamples(int inputs, int outputs);

}  // namespace host
