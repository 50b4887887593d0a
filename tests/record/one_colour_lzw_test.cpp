// The image data of a one-colour GIF image, against the bytes giflib
// writes for the same pixels one by one.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

#include "gif/one_colour_lzw.h"

namespace {

int Collect(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// giflib's image data for a width x height image of `index`: from the
// code size byte, which ends the image descriptor's call, to the trailer.
std::vector<uint8_t> GiflibImageData(uint8_t index, int width, int height) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Collect, &error);
    ColorMapObject* colours = GifMakeMapObject(256, nullptr);
    EGifPutScreenDesc(gif, width, height, 8, 0, nullptr);
    EGifPutImageDesc(gif, 0, 0, width, height, false, colours);
    const size_t start = bytes.size() - 1;
    std::vector<GifPixelType> line(size_t(width), index);
    for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
    const size_t end = bytes.size();
    EGifCloseFile(gif, &error);
    GifFreeMapObject(colours);
    return std::vector<uint8_t>(bytes.begin() + long(start), bytes.begin() + long(end));
}

struct OneColourCase {
    const char* name;
    uint8_t index;
    int width, height;
};

class OneColourLzw : public testing::TestWithParam<OneColourCase> {};

TEST_P(OneColourLzw, IsWhatGiflibWrites) {
    const OneColourCase& c = GetParam();
    EXPECT_EQ(record::OneColourImageData(c.index, uint64_t(c.width) * uint64_t(c.height)),
              GiflibImageData(c.index, c.width, c.height));
}

// 255 codes after the clear fill the 9-bit codes: 1 + 2 + ... + 255 =
// 32640 pixels; the table is full, and starts again, after 3837 codes, some
// 7.4 million pixels.
INSTANTIATE_TEST_SUITE_P(Images, OneColourLzw,
                         testing::Values(OneColourCase{"one_pixel", 0, 1, 1}, OneColourCase{"two_by_two", 7, 2, 2},
                                         OneColourCase{"the_show", 15, 320, 200},
                                         OneColourCase{"codes_of_9_bits_filled_less_one", 9, 32639, 1},
                                         OneColourCase{"codes_of_9_bits_filled", 9, 32640, 1},
                                         OneColourCase{"codes_of_9_bits_filled_and_one", 9, 32641, 1},
                                         OneColourCase{"the_show_at_4_to_3", 255, 1600, 1200},
                                         OneColourCase{"past_a_full_table", 63, 5120, 3200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
