// The advert reader with any file.
//
// Input: the whole input is the file's bytes.
//
// Checked: no crash, no exception escapes, no undefined behaviour, and
// the input (at most 64 KiB read, more refused) parsed in bounded time.
// The answer is an advert or faults, never both or neither; every fault
// says what is wrong and has a place in the file or none; an advert that
// comes back holds only what the limits allow: lines on the screen with
// their shadow, no more than a page holds, no more text than the DOS
// program holds, 8x8 texts in the 8x8 table's codes, times within ten
// minutes and colour stops within the DAC's levels and their counts; and
// packed for the DOS program, it reads back to the same table byte for
// byte, in fewer bytes than a .COM may add.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "advert_limits.h"
#include "advert_reader.h"
#include "advert_table_of.h"
#include "fuzz/fuzz_input.h"
#include "packed_advert.h"
#include "show/packed_advert.h"

namespace {

using fuzz::Check;

void CheckText(const std::string& text, advert::Font font, uint16_t x, uint16_t y) {
    Check(x + advert::kCellWidth * (text.size() + 1) + advert::kShadowRight <= kScreenWidth || text.empty(),
          "a text stays inside the screen's width, shadow included");
    Check(y + advert::GlyphHeight(font) + advert::kShadowDown <= kScreenHeight,
          "a text stays above the screen's bottom, shadow included");
    if (font == advert::Font::Rom8x8) {
        for (char c : text) Check(static_cast<uint8_t>(c) < 0x80, "an 8x8 text holds codes 00h to 7Fh only");
    }
    for (char c : text) Check(c != '\0', "no text holds code 00h");
}

void CheckStops(const std::vector<advert::DacColour>& stops, size_t most) {
    Check(!stops.empty() && stops.size() <= most, "colour stops are 1 to their most");
    for (const advert::DacColour& c : stops) Check(c.red < 64 && c.green < 64 && c.blue < 64, "stops are DAC levels");
}

void CheckAdvert(const advert::Advert& advert) {
    size_t textBytes = advert.prompt.text.size();
    for (const auto* page : {&advert.advertLines, &advert.greetingLines}) {
        Check(page->size() <= advert::kMostLinesOnAPage, "a page holds at most its lines");
        for (const advert::Line& line : *page) {
            CheckText(line.text, line.font, line.x, line.y);
            textBytes += line.text.size();
        }
    }
    Check(textBytes <= advert::kMostTextBytes, "the texts fit the DOS program");
    CheckText(advert.prompt.text, advert::Font::Rom8x8, advert.prompt.x, advert.prompt.y);
    Check(advert.blackBeforeFlashMs <= advert::kLongestTimeMs && advert.advertHoldMs <= advert::kLongestTimeMs &&
              advert.prompt.letterPauseMs <= advert::kLongestTimeMs,
          "times are within ten minutes");
    CheckStops(advert.backdropStops, advert::kMostBackdropStops);
    CheckStops(advert.letteringStops, advert::kMostLetteringStops);
}

// The largest advert the limits allow packs to some 3,200 bytes
// (tests/adverts/largest.toml: 3,221); a ZINTHOS.COM has room for some
// 53,000 after its code.
constexpr size_t kMostPackedBytes = 8192;

void CheckPacked(const advert::Advert& advert) {
    std::vector<uint8_t> packed = advert::PackAdvert(advert);
    Check(packed.size() <= kMostPackedBytes, "a packed advert fits a .COM with room to spare");
    AdvertTable unpacked;
    std::memset(&unpacked, 0, sizeof unpacked);
    UnpackAdvert(packed.data(), static_cast<uint16_t>(packed.size()), unpacked);
    AdvertTable table = advert::TableOf(advert);
    Check(std::memcmp(&unpacked, &table, sizeof table) == 0, "a packed advert reads back to its table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    advert::ReadResult read = advert::ReadAdvert(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(read.advert.has_value() != !read.errors.empty(), "an advert or faults, not both");
    for (const advert::Error& error : read.errors) {
        Check(!error.what.empty(), "a fault says what is wrong");
        Check((error.line == 0) == (error.column == 0), "a fault has a whole place or none");
    }
    if (read.advert) {
        CheckAdvert(*read.advert);
        CheckPacked(*read.advert);
    }
    return 0;
}
