// zinthos-advert.wasm: the advert reader of every other program, for the
// web page. The element loads it only when it has an advert, so that the
// show as it comes stays a small download: toml++ and the C++ library's
// streams (its float parsing goes through them) come to some 500 KB. It
// reads an advert file's bytes and hands back the faults, or the advert
// table the emulated PC plays, which the page copies into zinthos.wasm
// byte for byte: the table is plain data of a fixed size with no
// pointers, laid out alike by the same compiler in both.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "advert_limits.h"
#include "advert_option.h"

namespace {

emu::AdvertData table = emu::DefaultAdvertData();
std::string faults;

}  // namespace

extern "C" {

// The most bytes of an advert file the reader takes.
EMSCRIPTEN_KEEPALIVE double zinthos_largest_advert_bytes() { return double(advert::kLargestFileBytes); }

// Reads an advert file, `length` bytes at `bytes`, its faults named
// `fileName`, as every program's --advert reads one. Returns the faults
// as "FILE:LINE:COL: what (allowed: ...)", one a line, or "" when the
// advert is good and zinthos_advert_table() holds it.
EMSCRIPTEN_KEEPALIVE const char* zinthos_read_advert(const char* fileName, const uint8_t* bytes, int length) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size_t(length));
    advert::AdvertToPlay toPlay = advert::ToPlay(fileName, advert::ReadAdvert(text));
    faults.clear();
    for (const std::string& fault : toPlay.faults) faults += fault + '\n';
    if (toPlay.advert) table = *toPlay.advert;
    return faults.c_str();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* zinthos_advert_table() { return reinterpret_cast<const uint8_t*>(&table); }
EMSCRIPTEN_KEEPALIVE int zinthos_advert_table_bytes() { return int(sizeof table); }

}  // extern "C"
