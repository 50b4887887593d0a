// The nearest-neighbour rule of the picture modes, worked out in floating point.
#include "nearest_pixel.h"

#include <algorithm>
#include <cmath>

namespace termtest {

int PixelUnderCentre(int i, int outputs, int inputs) {
    double centre = (i + 0.5) * inputs / outputs;
    return std::min(inputs - 1, int(std::floor(centre)));
}

}  // namespace termtest
