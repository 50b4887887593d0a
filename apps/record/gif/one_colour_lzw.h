// The LZW image data of a GIF image whose pixels all have one colour
// index, made from the pixel count alone. giflib finds its codes pixel by
// pixel through a hash table, which for the show's one-colour frames (the
// flash and its two fades, 130 full screens) was half the GIF's time; a
// run of one index goes through the code table as strings of 1, 2, 3 ...
// pixels, each new code the one before it and one pixel more, so every
// code follows from the count. The bytes are the ones giflib writes for
// the same image (tests/record/one_colour_lzw_test.cpp).
#pragma once

#include <cstdint>
#include <vector>

namespace record {

// The image data after an image descriptor: the minimum code size for 256
// colours, the codes in sub-blocks of up to 255 bytes, the empty block.
std::vector<uint8_t> OneColourImageData(uint8_t index, uint64_t pixels);

}  // namespace record
