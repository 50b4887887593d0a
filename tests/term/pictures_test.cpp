// Each picture mode's bytes read back (sixel pixels, PNG payloads, cells
// through libvterm) against the emulator's own frame of the same machine
// time: every dot the frame's pixel under its centre, in the mode's
// colours.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "half_block_cells.h"
#include "nearest_pixel.h"
#include "pictures/screen_painter.h"
#include "pictures/terminal_colours.h"
#include "screen_decoding.h"
#include "support/reference_frames.h"

namespace {

using termtest::DotsOf;
using termtest::PixelUnderCentre;
using test::FrameAt;
using test::kMs;

// Moments of the show with different pictures: the flash fading (the DAC
// changing), the advert, the greetings page in text mode.
struct Moment {
    const char* name;
    uint64_t ns;
};
const Moment kMoments[] = {{"Fade", 1400 * kMs}, {"Advert", 4000 * kMs}, {"Greetings", 9500 * kMs}};
// The flash: the whole screen white, just after the first second's black.
constexpr uint64_t kWhiteFlashNs = 1010 * kMs;

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class EveryMoment : public testing::TestWithParam<Moment> {};

term::ModeChoice Forced(term::PictureMode mode, bool ice) {
    term::ModeChoice choice;
    choice.iceColours = ice;
    return term::ForceMode(choice, mode, {});
}

std::string Paint(term::PictureMode mode, const term::TerminalSize& size, const emu::Frame& frame, bool ice = false,
                  term::PixelLimit limit = {}) {
    term::ScreenPainter painter(Forced(mode, ice), size, limit);
    std::string out;
    painter.Paint(frame, out);
    return out;
}

// Sixel levels are whole percentages: an 8-bit level comes back within
// half a percent of 255.
constexpr int kSixelRounding = 2;

TEST_P(EveryMoment, SixelPicturesAreTheFrameWithinThePercentRounding) {
    emu::Frame frame = FrameAt(GetParam().ns);
    struct Room {
        term::TerminalSize size;
        term::PixelLimit limit;
    };
    // The last two: windows larger than the terminal's graphics limit.
    for (auto [size, limit] : {Room{{80, 24, 10, 20}, {}}, Room{{132, 50, 7, 14}, {}}, Room{{40, 12, 0, 0}, {}},
                               Room{{200, 80, 10, 20}, {1000, 1000}}, Room{{170, 60, 6, 13}, {640, 480}}}) {
        std::optional<termtest::RgbImage> image =
            termtest::DecodeSixel(Paint(term::PictureMode::Sixel, size, frame, false, limit));
        ASSERT_TRUE(image);
        term::ImagePlacement place = term::ImageArea(size, limit);
        EXPECT_LE(image->width, place.width);
        EXPECT_LE(image->height, place.height);
        if (limit.width > 0) {
            EXPECT_LE(image->width, limit.width);
            EXPECT_LE(image->height, limit.height);
        }
        EXPECT_GT(image->height, place.height - 6);
        EXPECT_NEAR(double(image->width) / image->height, 4.0 / 3.0, 0.02);
        int wrong = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const uint8_t* want = frame.Pixel(PixelUnderCentre(x, image->width, frame.width),
                                                  PixelUnderCentre(y, image->height, frame.height));
                const uint8_t* got = image->Pixel(x, y);
                bool ok = image->set[size_t(y) * image->width + x];
                for (int c = 0; c < 3; ++c) ok = ok && std::abs(int(got[c]) - want[c]) <= kSixelRounding;
                wrong += !ok;
            }
        }
        EXPECT_EQ(wrong, 0) << size.columns << "x" << size.rows;
    }
}

TEST_P(EveryMoment, KittyAndItermPayloadsAreTheFrameAsPng) {
    emu::Frame frame = FrameAt(GetParam().ns);
    term::TerminalSize size{100, 40, 9, 18};
    term::ImagePlacement place = term::ImageArea(size);
    for (auto mode : {term::PictureMode::Kitty, term::PictureMode::Iterm}) {
        std::string bytes = Paint(mode, size, frame);
        auto payload = mode == term::PictureMode::Kitty ? termtest::DecodeKitty(bytes) : termtest::DecodeIterm(bytes);
        ASSERT_TRUE(payload) << term::NameOf(mode);
        EXPECT_EQ(payload->columns, place.columns);
        EXPECT_EQ(payload->rows, place.rows);
        termtest::RgbImage image = termtest::ReadPng(payload->png);
        ASSERT_EQ(image.width, frame.width);
        ASSERT_EQ(image.height, frame.height);
        EXPECT_EQ(image.rgb, frame.rgb) << term::NameOf(mode);
    }
}

int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) {
        int x = int((a >> shift) & 255) - int((b >> shift) & 255);
        d += x * x;
    }
    return d;
}

// The smallest distance from `colour` to any of `count` palette colours.
template <typename Palette>
int NearestDistance(uint32_t colour, int first, int count, Palette palette) {
    int best = INT_MAX;
    for (int i = first; i < first + count; ++i) best = std::min(best, Distance(colour, palette(i)));
    return best;
}

struct CellCase {
    term::PictureMode mode;
    bool ice;
    term::TerminalSize size;
};

// Feeds the mode's bytes to libvterm and checks each cell of the picture
// with `check(cell, wantTop, wantBottom)`.
template <typename Check>
void CheckCells(const emu::Frame& frame, const CellCase& c, const std::string& bytes, Check check) {
    termtest::VirtualTerminal screen(c.size.columns, c.size.rows);
    bool cp437 = c.mode == term::PictureMode::Ansi16;
    screen.Feed(cp437 ? termtest::Cp437BlocksToUtf8(bytes) : bytes);
    EXPECT_GT(termtest::ForEachPictureCell(frame, c.size, screen, cp437, check), 0);
}

TEST_P(EveryMoment, TrueColourCellsAreTheFramesPixels) {
    emu::Frame frame = FrameAt(GetParam().ns);
    term::TerminalSize size{90, 30, 0, 0};
    termtest::VirtualTerminal screen(size.columns, size.rows);
    screen.Feed(Paint(term::PictureMode::TrueColour, size, frame));
    EXPECT_EQ(termtest::WrongTrueColourCells(frame, size, screen), 0);
}

TEST_P(EveryMoment, Palette256CellsAreTheNearestColours) {
    emu::Frame frame = FrameAt(GetParam().ns);
    CellCase c{term::PictureMode::Palette256, false, {70, 26, 0, 0}};
    int wrong = 0;
    auto xterm = [](int i) { return term::Xterm256Colour(i); };
    CheckCells(frame, c, Paint(c.mode, c.size, frame),
               [&](const termtest::ScreenCell& cell, uint32_t top, uint32_t bottom, int, int) {
                   auto dots = DotsOf(
                       cell, [](auto& k) { return uint32_t(k.fgIndex); },
                       [](auto& k) { return uint32_t(k.bgIndex); });
                   bool ok = dots && dots->top >= 16 && dots->top < 256 && dots->bottom >= 16 && dots->bottom < 256;
                   // The palette's fixed colours only (16-255), each the nearest.
                   ok = ok && Distance(top, xterm(int(dots->top))) == NearestDistance(top, 16, 240, xterm) &&
                        Distance(bottom, xterm(int(dots->bottom))) == NearestDistance(bottom, 16, 240, xterm);
                   wrong += !ok;
               });
    EXPECT_EQ(wrong, 0);
}

TEST_P(EveryMoment, Ansi16CellsAreTheNearestTextColours) {
    emu::Frame frame = FrameAt(GetParam().ns);
    auto ansi = [](int i) { return term::kAnsi16[size_t(i)]; };
    for (bool ice : {true, false}) {
        // 80x30 cells of 8x16 pixels hold the 4:3 picture exactly: it
        // reaches the bottom right cell, which must stay unwritten.
        CellCase c{term::PictureMode::Ansi16, ice, {80, 30, 8, 16}};
        std::string bytes = Paint(c.mode, c.size, frame, ice);
        for (char b : bytes) {
            uint8_t u = uint8_t(b);
            ASSERT_TRUE(u < 0x80 || u == 0xDF || u == 0xDC || u == 0xDB) << "byte " << int(u);
            ASSERT_TRUE(b != '\r' && b != '\n');
        }
        int wrong = 0;
        CheckCells(frame, c, bytes, [&](const termtest::ScreenCell& cell, uint32_t top, uint32_t bottom, int, int) {
            auto fg = [](auto& k) { return uint32_t(k.fgIndex + (k.bold ? 8 : 0)); };
            auto bg = [ice](auto& k) { return uint32_t(k.bgIndex + (ice && k.blink ? 8 : 0)); };
            auto dots = DotsOf(cell, fg, bg);
            bool ok = dots && dots->top < 16 && dots->bottom < 16;
            ok = ok && Distance(top, ansi(int(dots->top))) == NearestDistance(top, 0, 16, ansi);
            // Without iCE two bright dots cannot share a cell: the lower
            // one may lose its brightness.
            bool bottomOk = ok && Distance(bottom, ansi(int(dots->bottom))) == NearestDistance(bottom, 0, 16, ansi);
            if (!ice && ok && !bottomOk && dots->bottom < 8) {
                bottomOk = Distance(bottom, ansi(int(dots->bottom + 8))) == NearestDistance(bottom, 0, 16, ansi);
            }
            wrong += !bottomOk;
        });
        EXPECT_EQ(wrong, 0) << (ice ? "iCE" : "no iCE");
        // A mark in the bottom right cell between two pictures of
        // different colours there (the flash's white first) stays.
        term::ScreenPainter painter(Forced(c.mode, ice), c.size);
        std::string first, second;
        painter.Paint(FrameAt(kWhiteFlashNs), first);
        painter.Paint(frame, second);
        termtest::VirtualTerminal screen(80, 30);
        screen.Feed(termtest::Cp437BlocksToUtf8(first) + "\x1b[30;80HZ" + termtest::Cp437BlocksToUtf8(second));
        EXPECT_EQ(screen.At(79, 29).character, uint32_t('Z')) << "the bottom right cell was written";
    }
}

INSTANTIATE_TEST_SUITE_P(Show, EveryMoment, testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// Painting a frame over the one before sends only the changed cells, and
// the screen ends up as the second frame painted whole.
TEST(CellChanges, OnlyChangedCellsAreSentAndTheScreenIsTheNewFrame) {
    std::vector<emu::Frame> frames = test::FramesBetween(1000 * kMs, 1900 * kMs);
    ASSERT_GE(frames.size(), 3u);
    for (auto mode : {term::PictureMode::TrueColour, term::PictureMode::Palette256, term::PictureMode::Ansi16}) {
        term::TerminalSize size{80, 30, 8, 16};
        term::ModeChoice choice;
        choice.mode = mode;
        term::ScreenPainter painter(choice, size);
        std::string stream;
        painter.Paint(frames.front(), stream);
        size_t whole = stream.size();
        for (size_t i = 1; i < frames.size(); ++i) painter.Paint(frames[i], stream);
        std::string alone = Paint(mode, size, frames.back());
        bool cp437 = mode == term::PictureMode::Ansi16;
        termtest::VirtualTerminal incremental(80, 30), direct(80, 30);
        incremental.Feed(cp437 ? termtest::Cp437BlocksToUtf8(stream) : stream);
        direct.Feed(cp437 ? termtest::Cp437BlocksToUtf8(alone) : alone);
        int differ = 0;
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 80; ++column) {
                // What shows: the two dots' colours.
                auto fg = [](auto& k) { return k.fgIndexed ? uint32_t(k.fgIndex + (k.bold ? 8 : 0)) : k.fgRgb; };
                auto bg = [](auto& k) { return k.bgIndexed ? uint32_t(k.bgIndex + (k.blink ? 8 : 0)) : k.bgRgb; };
                auto a = DotsOf(incremental.At(column, row), fg, bg), b = DotsOf(direct.At(column, row), fg, bg);
                differ += !a || !b || a->top != b->top || a->bottom != b->bottom;
            }
        }
        EXPECT_EQ(differ, 0) << term::NameOf(mode);
        EXPECT_LT(stream.size() - whole, whole * (frames.size() - 1)) << term::NameOf(mode) << ": no saving";
    }
}

// A resize redraws the whole screen at the new size.
TEST(CellChanges, ResizeRedrawsAtTheNewSize) {
    emu::Frame frame = FrameAt(4000 * kMs);
    term::ModeChoice choice;
    choice.mode = term::PictureMode::TrueColour;
    term::ScreenPainter painter(choice, {60, 20, 0, 0});
    std::string first, second;
    painter.Paint(frame, first);
    painter.Resize({100, 40, 0, 0});
    painter.Paint(frame, second);
    EXPECT_EQ(second, Paint(term::PictureMode::TrueColour, {100, 40, 0, 0}, frame));
}

}  // namespace
