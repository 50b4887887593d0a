// Nearest-neighbour scaling of a picture in full-resolution YUV (4:4:4)
// into 4:2:0, each chroma sample the mean of the four pixels it covers.
//
// Why not libswscale: its nearest neighbour into 4:2:0 takes each chroma
// sample from one pixel, which costs the show's coloured lettering 3 dB
// of PSNR (27.2 against 30.3 dB on the exit prompt), and converting the
// picture after scaling it takes 4 ms a frame at 1600x1200 against about
// 1 ms for this.
#pragma once

#include <cstdint>

namespace record {

struct Planes {
    uint8_t* data[3];  // Y, U (Cb), V (Cr)
    int stride[3];
};

// `source`: width x height, 4:4:4. `target`: (width x across) x (height x
// down), 4:2:0; both sizes even.
void ScaleInto420(const Planes& source, int width, int height, int across, int down, const Planes& target);

}  // namespace record
