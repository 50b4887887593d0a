// An advert's two finished pages drawn by the test itself from the
// advert's own values, as the show is meant to draw them: the backdrop's
// rows through the colour stops' palette, each lit pixel of a glyph of the
// ROM font in a shade the show's random generator picks (the 8x8 font from
// the lettering's darker seven entries, the 8x16 from its lighter five)
// with a black shadow one row down and two columns right, character k of
// a line in the cell from column x + 8k; the prompt's characters each in
// their own cell. The generator runs on from one page to the next.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "advert.h"
#include "platform/emu/colour.h"

namespace test {

struct PagePicture {
    std::vector<uint8_t> indices;          // 320 x 200, row by row
    std::array<emu::DacEntry, 256> dac{};  // the entries the page shows
};

class AdvertRendering {
public:
    explicit AdvertRendering(const advert::Advert& advert);
    // Call in the show's order: the advert page first.
    PagePicture AdvertPage();
    PagePicture GreetingsPage();

private:
    void DrawLine(PagePicture& page, advert::Font font, int x, int y, const std::string& text);
    uint16_t NextShade(uint16_t range);
    std::array<emu::DacEntry, 256> Palette(bool overBackdrop) const;

    const advert::Advert& advert;
    uint32_t seed = 0;  // the show's generator starts at 0 in every run
};

}  // namespace test
