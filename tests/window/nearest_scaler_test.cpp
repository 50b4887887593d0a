// The program's own nearest-neighbour scaler: which window pixels show
// which picture pixel, and which rows a change redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "picture/nearest_scaler.h"

namespace {

using window::NearestScaler;
using window::PackedPicture;
using window::Rect;

constexpr uint32_t kUntouched = 0xDEADBEEF;

// A picture whose every pixel has a colour of its own: packed as 0RGB,
// the upper twelve bits count the column and the lower twelve the row.
PackedPicture NumberedPicture(int width, int height) {
    PackedPicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.pixels.push_back(uint32_t(x) << 12 | uint32_t(y));
    }
    picture.rowChanged.assign(size_t(height), 1);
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
                bool inside = x >= c.target.x && x < c.target.x + c.target.width && y >= c.target.y &&
                              y < c.target.y + c.target.height;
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

// A frame as the scanout hands it over: black, every row marked, as the
// first frame of a size is.
emu::Frame BlackFrame(int width, int height) {
    emu::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(size_t(width) * height, 0);
    frame.rowChanged.assign(size_t(height), 1);
    frame.oneColour = true;
    return frame;
}

// The frame after `frame` with pixel (x, y) in `colour`.
void Paint(emu::Frame& frame, int x, int y, uint32_t colour) {
    std::fill(frame.rowChanged.begin(), frame.rowChanged.end(), 0);
    frame.pixels[size_t(y) * frame.width + x] = colour;
    frame.rowChanged[size_t(y)] = 1;
    frame.oneColour = false;
}

using Marks = std::vector<uint8_t>;

TEST(PackedPicture, FollowsTheRowsAFrameMarksAndAddsTheirMarks) {
    emu::Frame frame = BlackFrame(4, 3);
    PackedPicture picture;
    picture.Follow(frame);
    EXPECT_EQ(picture.rowChanged, (Marks{1, 1, 1})) << "a new size is all new";
    EXPECT_EQ(picture.pixels, frame.pixels);
    picture.ClearChanges();

    Paint(frame, 2, 1, 0x00112233);
    picture.Follow(frame);
    EXPECT_EQ(picture.rowChanged, (Marks{0, 1, 0}));
    EXPECT_EQ(picture.Row(1)[2], 0x00112233u);
    EXPECT_EQ(picture.pixels, frame.pixels);

    // Not yet drawn: the marks of the next frame come on top.
    Paint(frame, 0, 2, 0x00FFFFFF);
    picture.Follow(frame);
    EXPECT_EQ(picture.rowChanged, (Marks{0, 1, 1}));
    EXPECT_EQ(picture.pixels, frame.pixels);

    picture.Follow(BlackFrame(2, 6));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.rowChanged, Marks(6, 1));
}

// A frame of one colour is noted as its colour, marking every row unless
// the picture showed that colour alone already; leaving it, the rows the
// next frame leaves alone take the colour.
TEST(PackedPicture, FollowsAOneColourFrameByItsColour) {
    emu::Frame frame = BlackFrame(3, 2);
    PackedPicture picture;
    picture.Follow(frame);
    picture.ClearChanges();

    emu::Frame grey = frame;
    grey.oneColour = true;
    grey.colour = 0x00404040;
    std::fill(grey.rowChanged.begin(), grey.rowChanged.end(), 1);
    picture.Follow(grey);
    EXPECT_TRUE(picture.oneColour);
    EXPECT_EQ(picture.colour, 0x00404040u);
    EXPECT_EQ(picture.rowChanged, (Marks{1, 1}));

    picture.ClearChanges();
    picture.Follow(grey);
    EXPECT_EQ(picture.rowChanged, (Marks{0, 0}));

    emu::Frame drawn = grey;
    drawn.pixels.assign(6, 0x00404040);
    Paint(drawn, 1, 0, 0x00FF0000);
    picture.Follow(drawn);
    EXPECT_FALSE(picture.oneColour);
    EXPECT_EQ(picture.pixels, drawn.pixels);
    EXPECT_EQ(picture.rowChanged, (Marks{1, 0}));
}

// The mailbox's slot, replaced before the window took it: the window must
// still redraw what changed in the older frame as well as the newer one.
TEST(PackedPicture, TakingFromANewerPictureCarriesItsMarks) {
    emu::Frame frame = BlackFrame(2, 3);
    PackedPicture slot;
    PackedPicture shown;
    slot.Follow(frame);
    shown.Follow(slot);
    slot.ClearChanges();
    shown.ClearChanges();

    Paint(frame, 0, 0, 0x00FF0000);
    slot.Follow(frame);
    Paint(frame, 1, 2, 0x0000FF00);
    slot.Follow(frame);
    shown.Follow(slot);
    EXPECT_EQ(shown.rowChanged, (Marks{1, 0, 1}));
    EXPECT_EQ(shown.pixels, frame.pixels);
}

}  // namespace
