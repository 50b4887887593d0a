// A VGA frame as one picture with one palette, and nearest-neighbour
// scaling.
#include <gtest/gtest.h>

#include "pictures/frame_picture.h"

namespace {

// A 320x200 mode 13h frame whose pixels are `index(x, y)` and whose rows
// from `splitRow` on went through a second palette.
emu::Frame MakeFrame(int splitRow, uint8_t (*index)(int, int)) {
    emu::Frame frame;
    frame.mode = 0x13;
    frame.width = 320;
    frame.height = 200;
    frame.indices.resize(320 * 200);
    frame.rgb.resize(320 * 200 * 3);
    std::array<emu::DacEntry, 256> second{};
    for (int i = 0; i < 256; ++i) {
        frame.dac[size_t(i)] = {uint8_t(i & 63), uint8_t((i >> 2) & 63), uint8_t(63 - (i & 63))};
        second[size_t(i)] = {uint8_t((i * 7) & 63), uint8_t(i >> 2), uint8_t((i * 3) & 63)};
    }
    frame.paletteChangedDuringFrame = splitRow < 200;
    for (int y = 0; y < 200; ++y) {
        const auto& dac = y < splitRow ? frame.dac : second;
        for (int x = 0; x < 320; ++x) {
            size_t p = size_t(y) * 320 + x;
            frame.indices[p] = index(x, y);
            for (int c = 0; c < 3; ++c) frame.rgb[p * 3 + c] = emu::DacTo8Bit(dac[frame.indices[p]][size_t(c)]);
        }
    }
    return frame;
}

void ExpectShowsTheFramesColours(const host::IndexedImage& picture, const emu::Frame& frame) {
    ASSERT_EQ(picture.width, frame.width);
    ASSERT_EQ(picture.height, frame.height);
    size_t wrong = 0;
    for (size_t p = 0; p < picture.indices.size(); ++p) {
        ASSERT_LT(picture.indices[p], picture.palette.size());
        const auto& colour = picture.palette[picture.indices[p]];
        wrong +=
            colour[0] != frame.rgb[p * 3] || colour[1] != frame.rgb[p * 3 + 1] || colour[2] != frame.rgb[p * 3 + 2];
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(FramePicture, AStillDacGivesTheDacAndTheIndices) {
    emu::Frame frame = MakeFrame(200, [](int x, int y) { return uint8_t(x + y); });
    host::IndexedImage picture = record::PictureOf(frame);
    EXPECT_EQ(picture.indices, frame.indices);
    ASSERT_EQ(picture.palette.size(), 256u);
    EXPECT_EQ(picture.palette[9], (std::array<uint8_t, 3>{emu::DacTo8Bit(9), emu::DacTo8Bit(2), emu::DacTo8Bit(54)}));
    ExpectShowsTheFramesColours(picture, frame);
}

TEST(FramePicture, APaletteChangedInMidFrameGivesTheColoursTheMonitorShowed) {
    // 64 indices through two palettes: up to 128 colours.
    emu::Frame frame = MakeFrame(77, [](int x, int y) { return uint8_t((x / 5 + y) % 64); });
    host::IndexedImage picture = record::PictureOf(frame);
    EXPECT_LE(picture.palette.size(), 128u);
    ExpectShowsTheFramesColours(picture, frame);
}

TEST(FramePicture, MoreThan256ColoursFallBackToTheFirstRowsDac) {
    emu::Frame frame = MakeFrame(100, [](int x, int) { return uint8_t(x); });
    host::IndexedImage picture = record::PictureOf(frame);
    EXPECT_EQ(picture.indices, frame.indices);
    ASSERT_EQ(picture.palette.size(), 256u);
    // The top half, scanned through the first palette, is exact.
    for (size_t p = 0; p < 320 * 100; ++p) {
        ASSERT_EQ(picture.palette[picture.indices[p]][0], frame.rgb[p * 3]) << p;
    }
}

TEST(FramePicture, ScalingRepeatsEachPixelAcrossAndEachRowDown) {
    emu::Frame frame = MakeFrame(200, [](int x, int y) { return uint8_t(x * 3 + y * 7); });
    host::IndexedImage scaled = record::Scaled(record::PictureOf(frame), 5, 6);
    ASSERT_EQ(scaled.width, 1600);
    ASSERT_EQ(scaled.height, 1200);
    std::vector<uint8_t> rgb;
    rgb.push_back(0xAB);  // appended after what is there
    record::AppendScaledRgb(frame, 5, 6, rgb);
    ASSERT_EQ(rgb.size(), 1 + 1600u * 1200 * 3);
    EXPECT_EQ(rgb[0], 0xAB);
    for (int y = 0; y < 1200; ++y) {
        for (int x = 0; x < 1600; ++x) {
            size_t source = size_t(y / 6) * 320 + x / 5;
            size_t out = size_t(y) * 1600 + x;
            ASSERT_EQ(scaled.indices[out], frame.indices[source]) << x << "," << y;
            ASSERT_EQ(rgb[1 + out * 3 + 2], frame.rgb[source * 3 + 2]) << x << "," << y;
        }
    }
}

}  // namespace
