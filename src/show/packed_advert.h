// The advert as the DOS program carries it: a few hundred bytes after its
// code, read into the program's advert table (all zeros in its BSS) as it
// starts. zinthos-advert writes them (apps/advert/packed_advert.h) from a
// checked advert file, the build from adverts/zinthos.toml.
//
// The bytes, records one after another, numbers little-endian; each of
//   u16 the offset in the table of its first byte
//   u8  how many bytes it writes (0 ends the records)
//   u8  the distance from one to the next (3: one component of each
//       palette entry)
//   u8  kCopyStep: the bytes follow, one for each; any other step: one
//       byte follows, the first, and each next is the one before plus
//       the step (mod 256): a ramp of the palette, a row of dots
// What no record writes stays zero, so empty lines, gaps and unused text
// cost nothing, and a ramp of 64 palette entries costs six bytes.
//
// The packed advert's length is in the program's trailer
// (platform/dos/advert_trailer.h), for zinthos-advert; the reader needs
// none. Reading stays inside the bytes given, writing inside the table,
// whatever the bytes hold: what lies past their end reads as zeros (which
// ends the records), and a byte past the table is left out. The show keeps any
// table's counts and spans inside it (table_lines.h, AdvertText).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "show/advert_table.h"

const uint8_t kCopyStep = 0x80;

// The table's layout is what the records address, on the host that
// writes them as on the DOS program that reads them.
const uint16_t kAdvertTableBytes = 3152;
static_assert(sizeof(AdvertTable) == kAdvertTableBytes, "the packed advert's records address this layout");
static_assert(offsetof(AdvertTable, scenePalette) == 664 && offsetof(AdvertTable, textBytes) == 1102,
              "the packed advert's records address this layout");

// Fills `table` (all zeros) from the packed advert at `bytes`, at most
// `length` bytes of it.
void UnpackAdvert(const uint8_t* bytes, uint16_t length, AdvertTable& table);
