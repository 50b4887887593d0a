// The monitor's 4:3 face in spaces of pixels and of dots of other shapes:
// the long side's nearest whole number of units, centred, at least one.
#include <gtest/gtest.h>

#include "monitor_face.h"

namespace {

using host::FitMonitorFace;
using host::Rect;

struct FitCase {
    const char* what;
    int width, height, unitWidth, unitHeight;
    Rect face;
};

TEST(MonitorFace, IsTheLargestCentred4To3RectangleToTheNearestUnit) {
    const FitCase cases[] = {
        {"exactly 4:3", 1280, 960, 1, 1, {0, 0, 1280, 960}},
        {"wider: 666.7 rounds up", 1000, 500, 1, 1, {166, 0, 667, 500}},
        {"taller: bars above and below", 600, 700, 1, 1, {0, 125, 600, 450}},
        // Half-block dots of 8x16 cells are square: 16x16 on the screen.
        {"dots, wider: 69.3 rounds down", 70, 52, 16, 16, {0, 0, 69, 52}},
        {"dots, taller", 80, 100, 16, 16, {0, 20, 80, 60}},
        {"dots, 1.5 rounds up", 2, 2, 16, 16, {0, 0, 2, 2}},
        {"units twice as wide as high", 100, 100, 2, 1, {16, 0, 67, 100}},
        {"never less than one unit", 1, 100, 1, 64, {0, 49, 1, 1}},
        {"no overflow in large spaces", 2000000000, 1500000000, 1, 1, {0, 0, 2000000000, 1500000000}},
        {"no pixels yet", 0, 0, 1, 1, {}},
        {"no height", 10, 0, 1, 1, {}},
        {"no unit", 10, 10, 0, 1, {}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitMonitorFace(c.width, c.height, c.unitWidth, c.unitHeight), c.face) << c.what;
    }
}

}  // namespace
