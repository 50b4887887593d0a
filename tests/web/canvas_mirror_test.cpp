// The page's partial paints on the native build: a canvas that takes only
// the rectangles the mirror hands out must come out as every picture the
// page paints, over the whole show and however many pictures it skips.
#include "canvas_mirror.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/emu/emulated_pc.h"
#include "show/show.h"

namespace {

// A canvas as the page's putImageData(picture, 0, 0, x, y, w, h) leaves it.
struct FakeCanvas {
    int width = 0;
    std::vector<uint8_t> rgba;

    void Put(const web::Picture& picture, web::PixelRect rect) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                for (int c = 0; c < 4; ++c) rgba[(y * width + x) * 4 + c] = picture.rgba[(y * picture.width + x) * 4 + c];
            }
        }
    }
};

web::Picture PictureOf(int width, int height, std::vector<uint8_t> rgba) {
    web::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba = std::move(rgba);
    return picture;
}

TEST(CanvasMirror, PutsTheBoundingBoxOfWhatChangedSinceTheLastPaint) {
    // 3 x 2 pictures, one byte a pixel's red standing for the pixel.
    auto picture = [](std::vector<uint8_t> reds) {
        std::vector<uint8_t> rgba;
        for (uint8_t red : reds) rgba.insert(rgba.end(), {red, 0, 0, 255});
        return PictureOf(3, 2, rgba);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> next;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"nothing", {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0},
        {"one pixel", {0, 0, 0, 0, 7, 0}, 1, 1, 1, 1},
        {"two corners", {9, 0, 0, 0, 0, 9}, 0, 0, 3, 2},
        {"a column", {0, 0, 5, 0, 0, 5}, 2, 0, 1, 2},
        {"one row, two ends", {3, 0, 3, 0, 0, 0}, 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        web::CanvasMirror mirror;
        web::PixelRect first = mirror.Paint(picture({0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(first.width * first.height, 6);  // a fresh canvas takes it all
        web::PixelRect rect = mirror.Paint(picture(c.next));
        EXPECT_EQ(rect.x, c.x);
        EXPECT_EQ(rect.y, c.y);
        EXPECT_EQ(rect.width, c.width);
        EXPECT_EQ(rect.height, c.height);
        // Painted once, the same picture again changes nothing.
        EXPECT_EQ(mirror.Paint(picture(c.next)).width, 0);
        mirror.Forget();
        EXPECT_EQ(mirror.Paint(picture(c.next)).width, 3);
    }
}

TEST(CanvasMirror, ACanvasTakingOnlyItsRectanglesShowsEveryPaintedPictureOfTheShow) {
    // Every picture, every second and every fifth: a page keeping up and
    // pages skipping pictures between paints.
    for (int every : {1, 2, 5}) {
        SCOPED_TRACE(every);
        struct Page : emu::Display {
            int every = 1;
            int pictures = 0;
            int paints = 0;
            web::Picture latest;
            web::CanvasMirror mirror;
            FakeCanvas canvas;
            bool FrameDone(const emu::Frame& frame) override {
                if (!latest.Take(frame) || ++pictures % every != 0) return true;
                if (canvas.width != latest.width) {
                    canvas = {latest.width, std::vector<uint8_t>(latest.rgba.size(), 0)};
                    mirror.Forget();
                }
                canvas.Put(latest, mirror.Paint(latest));
                ++paints;
                EXPECT_EQ(canvas.rgba, latest.rgba) << "paint " << paints;
                return !::testing::Test::HasFailure();
            }
        } page;
        page.every = every;
        emu::EmulatedPc pc;
        pc.TypeKeyBeforeStart(emu::HostKey::Space);
        pc.Run(RunShow, page);
        EXPECT_GT(page.paints, 20);
    }
}

}  // namespace
