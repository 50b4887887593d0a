// A board's own DOS program: the installed ZINTHOS.COM with its packed
// advert replaced by another. The program's code stays byte for byte; only
// the advert after it and the length in its trailer (advert_trailer.h)
// change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "advert.h"

namespace advert {

// What DOS loads as a .COM at most: 64 KiB less the 256-byte PSP. A file
// past this is no program of ours, whatever its trailer says.
constexpr size_t kLargestComBytes = 65280;

struct ComResult {
    std::vector<uint8_t> program;  // empty on a fault
    std::string fault;             // what is wrong, for the sysop; "" when done
};

// `installed` with `advert` in place of its own. Refuses a file that is
// not a ZINTHOS.COM this command can write into (no trailer, another
// version, offsets outside the file), and an advert that would make the
// program larger than its trailer allows, with both figures.
ComResult WithAdvert(const std::vector<uint8_t>& installed, const Advert& advert);

// The file at `path`, at most kLargestComBytes + 1 bytes of it (enough to
// tell that it is too large); a fault when it cannot be read.
ComResult ReadComFile(const std::string& path);

}  // namespace advert
