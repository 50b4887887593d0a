// The last bytes of a ZINTHOS.COM, after its packed advert
// (show/packed_advert.h): what zinthos-advert reads to know the file is one
// of ours, where its advert begins and how large it may grow. Little-endian:
//
//   u16 the packed advert's length: the bytes before it are the program,
//       which a new advert leaves as they are (0 in the linked program,
//       which has none)
//   u16 the most bytes the file may have (the linker script's
//       COM_MOST_BYTES: the image must stay below the BSS and the stack)
//   the mark's 7 bytes, then its version's one
//
// Plain facts, for the DOS build's trailer (advert_block.cpp) and the host
// command alike.
#pragma once

#define ZINTHOS_ADVERT_MARK "ZINTADV"
// A new layout of the packed advert or of the trailer is a new version:
// the command refuses a program whose version it does not write.
#define ZINTHOS_ADVERT_VERSION 1

const unsigned kAdvertTrailerBytes = 12;
const unsigned kAdvertMarkBytes = sizeof ZINTHOS_ADVERT_MARK - 1;
