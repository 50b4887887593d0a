#include "advert_rendering.h"

#include "colour_stops.h"
#include "platform/emu/machine_config.h"

namespace test {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kBackdropRows = 128;
constexpr uint8_t kShadow = 128;
// The lettering's shades: entries 137 to 144.
constexpr uint8_t kShades8x8First = 137;
constexpr uint16_t kShades8x8 = 7;
constexpr uint8_t kShades8x16First = 140;
constexpr uint16_t kShades8x16 = 5;

const emu::Font8x8 kFont8x8 = emu::MachineConfig::BuiltInFont8x8();
const emu::Font8x16 kFont8x16 = emu::MachineConfig::BuiltInFont8x16();

void Put(PagePicture& page, int x, int y, uint8_t index) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) page.indices[size_t(y) * kWidth + x] = index;
}

}  // namespace

AdvertRendering::AdvertRendering(const advert::Advert& advert) : advert(advert) {}

uint16_t AdvertRendering::NextShade(uint16_t range) {
    // A linear congruential generator, multiplier 134775813, increment 1;
    // a value is the high 32 bits of seed × range.
    seed = seed * 134'775'813u + 1u;
    return static_cast<uint16_t>((uint64_t{seed} * range) >> 32);
}

void AdvertRendering::DrawLine(PagePicture& page, advert::Font font, int x, int y, const std::string& text) {
    const bool small = font == advert::Font::Rom8x8;
    const int height = advert::GlyphHeight(font);
    for (size_t k = 1; k <= text.size(); ++k) {
        const uint8_t code = static_cast<uint8_t>(text[k - 1]);
        const int left = x + 8 * int(k);
        for (int r = 0; r < height; ++r) {
            const uint8_t bits = small ? kFont8x8[code * 8 + r] : kFont8x16[code * 16 + r];
            for (int c = 0; c < 8; ++c) {
                if (!(bits & (0x80 >> c))) continue;
                Put(page, left + c + 2, y + r + 1, kShadow);
                const uint8_t shade = small ? uint8_t(kShades8x8First + NextShade(kShades8x8))
                                            : uint8_t(kShades8x16First + NextShade(kShades8x16));
                Put(page, left + c, y + r, shade);
            }
        }
    }
}

std::array<emu::DacEntry, 256> AdvertRendering::Palette(bool overBackdrop) const {
    std::array<emu::DacEntry, 256> dac{};
    if (overBackdrop) {
        std::vector<advert::DacColour> backdrop = advert::SpreadStops(advert.backdropStops, kBackdropRows);
        for (int i = 0; i < kBackdropRows; ++i) dac[i] = {backdrop[i].red, backdrop[i].green, backdrop[i].blue};
    }
    // Otherwise entry 0 is the fade's last grey: black.
    dac[kShadow] = {0, 0, 0};
    std::vector<advert::DacColour> shades = advert::SpreadStops(advert.letteringStops, 8);
    for (int i = 0; i < 8; ++i) dac[kShades8x8First + i] = {shades[i].red, shades[i].green, shades[i].blue};
    return dac;
}

PagePicture AdvertRendering::AdvertPage() {
    PagePicture page;
    page.indices.assign(size_t(kWidth) * kHeight, 0);
    for (int y = 0; y < kBackdropRows; ++y) {
        for (int x = 0; x < kWidth; ++x) Put(page, x, y, uint8_t(y));
    }
    for (const advert::Line& line : advert.advertLines) DrawLine(page, line.font, line.x, line.y, line.text);
    page.dac = Palette(true);
    return page;
}

PagePicture AdvertRendering::GreetingsPage() {
    PagePicture page;
    page.indices.assign(size_t(kWidth) * kHeight, 0);
    for (const advert::Line& line : advert.greetingLines) DrawLine(page, line.font, line.x, line.y, line.text);
    const std::string& prompt = advert.prompt.text;
    for (size_t p = 0; p < prompt.size(); ++p) {
        // The character at position p + 1 in the cell of that number.
        DrawLine(page, advert::Font::Rom8x8, advert.prompt.x + 8 * int(p), advert.prompt.y, prompt.substr(p, 1));
    }
    page.dac = Palette(false);
    return page;
}

}  // namespace test
