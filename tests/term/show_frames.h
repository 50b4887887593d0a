// The emulated PC's own frames, worked out in the test on the virtual
// clock: what each picture mode's output is held against.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/emu/frame.h"

namespace termtest {

constexpr uint64_t kMs = 1'000'000;

// The changed frames between two machine times.
std::vector<emu::Frame> FramesBetween(uint64_t fromNs, uint64_t toNs);

// Where the picture's pixel under the centre of output dot `i` of
// `outputs` lies, in a picture `inputs` wide: the nearest-neighbour rule.
int PixelUnderCentre(int i, int outputs, int inputs);

}  // namespace termtest
