/*
 * Splices a newly packed advert into the bytes of an installed program, laid out as code, packed
 * advert, trailer. The trailer is found from the end of the file, and its first word, the packed
 * length, leads back to where the code stops. Each figure is checked before an offset is built on
 * it, and faults come back as text with an empty program.
 */
#include "com_program.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "packed_advert.h"
#include "platform/dos/advert_trailer.h"

namespace advert {

namespace {

uint16_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Low byte first, as WordAt reads it; the value must fit 16 bits, since higher bits would be lost.
void PutWord(std::vector<uint8_t>& bytes, size_t at, size_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

ComResult Fault(std::string what) { return ComResult{{}, std::move(what)}; }

constexpr const char* kNotOurs = "is not a ZINTHOS.COM that zinthos-advert can write an advert into";

}  // namespace

ComResult WithAdvert(const std::vector<uint8_t>& installed, const Advert& advert) {
    // Must come first: with fewer bytes than a trailer the subtraction below would wrap round.
    if (installed.size() < kAdvertTrailerBytes || installed.size() > kLargestComBytes) {
        return Fault(std::string(kNotOurs) + " (" + std::to_string(installed.size()) + " bytes)");
    }
    const size_t trailer = installed.size() - kAdvertTrailerBytes;
    const uint8_t* mark = installed.data() + trailer + 4;
    if (std::memcmp(mark, ZINTHOS_ADVERT_MARK, kAdvertMarkBytes) != 0) {
        return Fault(std::string(kNotOurs) + " (no advert trailer at its end)");
    }
    unsigned version = mark[kAdvertMarkBytes];
    if (version != ZINTHOS_ADVERT_VERSION) {
        return Fault(std::string(kNotOurs) + " (its advert is of version " + std::to_string(version) +
                     "; this zinthos-advert writes version " + std::to_string(ZINTHOS_ADVERT_VERSION) + ")");
    }
    size_t packedBytes = WordAt(installed, trailer);
    size_t most = WordAt(installed, trailer + 2);
    // A packed length past the trailer's offset would make the code's length wrap. With the
    // trailer at 5000 and 600 packed bytes, the code is 4400 bytes; a new advert of 700 moves the
    // trailer to 5100.
    if (packedBytes > trailer || most > kLargestComBytes || most < installed.size()) {
        return Fault(std::string(kNotOurs) + " (its trailer's figures do not fit the file)");
    }
    const size_t code = trailer - packedBytes;

    std::vector<uint8_t> packed = PackAdvert(advert);
    size_t size = code + packed.size() + kAdvertTrailerBytes;
    if (size > most) {
        return Fault("the advert makes a program of " + std::to_string(size) + " bytes; a ZINTHOS.COM may have " +
                     std::to_string(most) + " (64 KiB less the PSP, its variables and its stack)");
    }
    ComResult result;
    result.program.assign(installed.begin(), installed.begin() + static_cast<std::ptrdiff_t>(code));
    result.program.insert(result.program.end(), packed.begin(), packed.end());
    result.program.insert(result.program.end(), installed.begin() + static_cast<std::ptrdiff_t>(trailer),
                          installed.end());
    // Only the length word changes; the size limit, mark and version are carried over, so the
    // result can itself be given another advert.
    PutWord(result.program, code + packed.size(), packed.size());
    return result;
}

ComResult ReadComFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fault("cannot read " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> bytes(kLargestComBytes + 1);
    // A file shorter than the buffer sets the stream's fail and end bits but not bad, so only bad
    // counts as a fault and gcount gives the true size.
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return Fault("cannot read " + path + ": " + std::strerror(errno));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return ComResult{std::move(bytes), ""};
}

}  // namespace advert
