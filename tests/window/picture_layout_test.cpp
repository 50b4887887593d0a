// Where the picture sits in the window and how big the window opens.
#include <gtest/gtest.h>

#include "picture/picture_layout.h"

namespace {

using window::InitialWindowSize;
using window::PictureRect;
using window::Rect;
using window::Size;

struct RectCase {
    int width, height;
    Rect picture;
};

TEST(PictureLayout, PictureIsTheLargestCentred4To3Rectangle) {
    const RectCase cases[] = {
        {1280, 960, {0, 0, 1280, 960}},      // exactly 4:3
        {1920, 1080, {240, 0, 1440, 1080}},  // wider: bars left and right
        {1000, 500, {166, 0, 667, 500}},     // 666.7 wide, to the nearest pixel
        {600, 700, {0, 125, 600, 450}},      // taller: bars above and below
        {641, 480, {0, 0, 640, 480}},        // one spare column stays on the right
        {320, 241, {0, 0, 320, 240}},
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 0, 0}},  // a window with no pixels yet
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(PictureRect(c.width, c.height), c.picture) << c.width << "x" << c.height;
    }
}

struct SizeCase {
    Size usable;
    Size window;
};

TEST(PictureLayout, WindowOpensAtTheLargestMultipleOf320x240UpTo1280x960) {
    const SizeCase cases[] = {
        {{1920, 1080}, {1280, 960}}, {{3840, 2160}, {1280, 960}},  // no bigger than four times on a large screen
        {{1280, 960}, {1280, 960}},  {{1366, 768}, {960, 720}},
        {{1024, 600}, {640, 480}},   {{200, 100}, {320, 240}},  // never smaller than one to one
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(InitialWindowSize(c.usable), c.window) << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
