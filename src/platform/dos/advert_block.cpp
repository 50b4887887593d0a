// The show as ZINTHOS.COM plays it: its advert table in the BSS, read from
// the packed advert at the image's end before the show starts. The
// trailer after it (advert_trailer.h) is laid down here, with the most
// bytes the file may have from the linker script; the linked image has no
// advert, and the build puts adverts/zinthos.toml's in with zinthos-advert,
// as a sysop puts theirs.
#include "platform/dos/advert_trailer.h"
#include "platform/dos/play_show.h"
#include "show/advert_table.h"
#include "show/show.h"

#define ZINTHOS_STRINGIFY(x) #x
#define ZINTHOS_TEXT_OF(x) ZINTHOS_STRINGIFY(x)

asm(R"(
    .pushsection .advert_trailer, "a"
    .word   0
    .word   COM_MOST_BYTES
    .ascii  ")" ZINTHOS_ADVERT_MARK R"("
    .byte   )" ZINTHOS_TEXT_OF(ZINTHOS_ADVERT_VERSION) R"(
    .popsection
)");

static_assert(kAdvertMarkBytes + 1 + 2 + 2 == kAdvertTrailerBytes,
              "the trailer above is laid out as the header says");

// The table the show plays (all zeros, as the start-up code leaves the
// BSS, until the packed advert is read into it), and its reader
// (load_advert.cpp).
extern "C" {
AdvertTable programAdvert;
void LoadProgramAdvert();
}

const AdvertTable* showAdvert = &programAdvert;

uint8_t PlayShow() {
    LoadProgramAdvert();
    RunShow();
}
