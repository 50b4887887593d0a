// The nearest-neighbour rule the picture modes are read back by: which of
// the emulated PC's pixels lies under an output dot's centre.
#pragma once

namespace termtest {

// Where the picture's pixel under the centre of output dot `i` of
// `outputs` lies, in a picture `inputs` wide.
int PixelUnderCentre(int i, int outputs, int inputs);

}  // namespace termtest
