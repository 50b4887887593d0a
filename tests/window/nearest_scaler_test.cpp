// The program's own nearest-neighbour scaler: which window pixels show
// which picture pixel, and which rows a change redraws.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "nearest_scaler.h"

namespace {

using window::NearestScaler;
using window::PackedPicture;
using window::Rect;

constexpr uint32_t kUntouched = 0xDEADBEEF;

// A picture whose every pixel has a colour of its own: packed as 0RGB,
// the upper twelve bits count the column and the lower twelve the row.
PackedPicture NumberedPicture(int width, int height) {
    emu::Frame frame;
    frame.width = width;
    frame.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t number = uint32_t(x) << 12 | uint32_t(y);
            frame.rgb.push_back(uint8_t(number >> 16));
            frame.rgb.push_back(uint8_t(number >> 8));
            frame.rgb.push_back(uint8_t(number));
        }
    }
    PackedPicture picture;
    picture.Pack(frame);
    return picture;
}

int ColumnOf(uint32_t pixel) { return int(pixel >> 12); }
int RowOf(uint32_t pixel) { return int(pixel & 0xFFF); }

struct Output {
    int width, height;
    std::vector<uint32_t> pixels;
    Output(int w, int h) : width(w), height(h), pixels(size_t(w) * h, kUntouched) {}
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

struct ScaleCase {
    const char* name;
    int pictureWidth, pictureHeight;
    Rect target;
    int outputWidth, outputHeight;
};

TEST(NearestScaler, EveryPicturePixelBecomesAnEvenBlockInsideTheTargetOnly) {
    const ScaleCase cases[] = {
        {"mode 13h at 1280x960", 320, 200, {0, 0, 1280, 960}, 1280, 960},
        {"mode 13h pillarboxed", 320, 200, {240, 0, 1440, 1080}, 1920, 1080},
        {"text at 1000x500", 640, 400, {166, 0, 667, 500}, 1000, 500},
        {"mode 13h letterboxed", 320, 200, {0, 125, 600, 450}, 600, 700},
        {"text shrunk", 640, 400, {0, 0, 320, 240}, 320, 240},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackedPicture picture = NumberedPicture(c.pictureWidth, c.pictureHeight);
        NearestScaler scaler(c.pictureWidth, c.pictureHeight, c.target);
        Output output(c.outputWidth, c.outputHeight);
        scaler.Draw(picture, 0, c.pictureHeight, output.pixels.data(), output.width);

        // Outside the target nothing is written.
        for (int y = 0; y < output.height; ++y) {
            for (int x = 0; x < output.width; ++x) {
                bool inside = x >= c.target.x && x < c.target.x + c.target.width &&
                              y >= c.target.y && y < c.target.y + c.target.height;
                if (!inside) {
                    ASSERT_EQ(output.At(x, y), kUntouched) << x << "," << y;
                }
            }
        }
        // Inside, columns and rows run in order without gaps when
        // enlarging, and every block is the rounded-down or rounded-up
        // share of the target: no stretched or squeezed rows.
        double columnShare = double(c.target.width) / c.pictureWidth;
        double rowShare = double(c.target.height) / c.pictureHeight;
        std::map<int, int> columnWidths;
        std::map<int, int> rowHeights;
        for (int x = 0; x < c.target.width; ++x) {
            uint32_t pixel = output.At(c.target.x + x, c.target.y);
            ASSERT_NE(pixel, kUntouched);
            ++columnWidths[ColumnOf(pixel)];
            for (int y = 0; y < c.target.height; ++y) {
                ASSERT_EQ(ColumnOf(output.At(c.target.x + x, c.target.y + y)), ColumnOf(pixel));
            }
        }
        for (int y = 0; y < c.target.height; ++y) {
            uint32_t pixel = output.At(c.target.x, c.target.y + y);
            ++rowHeights[RowOf(pixel)];
            for (int x = 0; x < c.target.width; ++x) {
                ASSERT_EQ(RowOf(output.At(c.target.x + x, c.target.y + y)), RowOf(pixel));
            }
        }
        auto checkBlocks = [](const std::map<int, int>& blocks, double share, int count) {
            int previous = -1;
            for (const auto& [index, size] : blocks) {
                EXPECT_GT(index, previous);
                if (share >= 1) {
                    EXPECT_EQ(index, previous + 1) << "a picture line left out";
                }
                EXPECT_GE(size, int(share)) << "line " << index;
                EXPECT_LE(size, int(share) + 1) << "line " << index;
                previous = index;
            }
            if (share >= 1) {
                EXPECT_EQ(int(blocks.size()), count);
            }
        };
        checkBlocks(columnWidths, columnShare, c.pictureWidth);
        checkBlocks(rowHeights, rowShare, c.pictureHeight);
    }
}

TEST(NearestScaler, DrawingSomeRowsTouchesOnlyTheirBlocks) {
    PackedPicture picture = NumberedPicture(320, 200);
    Rect target{0, 0, 1280, 960};
    NearestScaler scaler(320, 200, target);
    Output output(1280, 960);
    scaler.Draw(picture, 10, 13, output.pixels.data(), output.width);

    std::set<int> rowsDrawn;
    for (int y = 0; y < 960; ++y) {
        uint32_t pixel = output.At(0, y);
        if (pixel == kUntouched) continue;
        rowsDrawn.insert(RowOf(pixel));
        EXPECT_GE(y, scaler.FirstRowOf(10));
        EXPECT_LT(y, scaler.EndRowOf(12));
    }
    EXPECT_EQ(rowsDrawn, (std::set<int>{10, 11, 12}));
    EXPECT_EQ(scaler.EndRowOf(10), scaler.FirstRowOf(11));
}

emu::Frame BlackFrame(int width, int height) {
    emu::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.assign(size_t(width) * height * 3, 0);
    return frame;
}

TEST(PackedPicture, MarksTheRowsThatChangedAndPacks0Rgb) {
    emu::Frame frame = BlackFrame(4, 3);
    PackedPicture picture;
    EXPECT_TRUE(picture.Pack(frame));
    EXPECT_EQ(picture.rowChanged, (std::vector<bool>{true, true, true})) << "a new size is all new";

    EXPECT_FALSE(picture.Pack(frame));
    EXPECT_EQ(picture.rowChanged, (std::vector<bool>{false, false, false}));

    // Pixel (2, 1) turns (0x11, 0x22, 0x33).
    size_t at = (1 * 4 + 2) * 3;
    frame.rgb[at] = 0x11;
    frame.rgb[at + 1] = 0x22;
    frame.rgb[at + 2] = 0x33;
    EXPECT_TRUE(picture.Pack(frame));
    EXPECT_EQ(picture.rowChanged, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(picture.Row(1)[2], 0x00112233u);
    EXPECT_EQ(picture.Row(1)[1], 0u);

    EXPECT_TRUE(picture.Pack(BlackFrame(2, 6)));
    EXPECT_EQ(picture.rowChanged, std::vector<bool>(6, true));
}

// A picture replaced before the window took it: the window must still
// redraw what changed in it, as well as what changed in the newer one.
TEST(PackedPicture, TakingANewersChangesKeepsTheOlderOnes) {
    emu::Frame frame = BlackFrame(2, 3);
    PackedPicture packer;
    packer.Pack(frame);
    frame.rgb[0] = 0xFF;  // row 0
    packer.Pack(frame);
    PackedPicture untaken = packer;
    frame.rgb[2 * 3 * 2] = 0xFF;  // row 2
    packer.Pack(frame);

    untaken.TakeChanges(packer);
    EXPECT_EQ(untaken.rowChanged, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(untaken.pixels, packer.pixels);

    PackedPicture resized = packer;
    packer.Pack(BlackFrame(3, 2));
    resized.TakeChanges(packer);
    EXPECT_EQ(resized.width, 3);
    EXPECT_EQ(resized.rowChanged, std::vector<bool>(2, true));
}

}  // namespace
