/*
 * Reads a font file and checks its size before copying it into a fixed array. Files and memory go
 * through the same check, so both get the same messages.
 */
#include "command_line/font_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace record {

namespace {

constexpr size_t kGlyphs = 256;

// The whole file, or a message; a file far larger than a font is not
// read through.
std::vector<uint8_t> ReadSmallFile(const std::string& path, size_t expected) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error(path + ": " + std::strerror(errno));
    // One byte more than a font, so that a file too long shows itself: for 2048 expected bytes, a
    // longer file comes back as 2049.
    std::vector<uint8_t> bytes(expected + 1);
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    bool failed = std::ferror(file);
    // Saved before fclose, which may change it.
    int error = errno;
    std::fclose(file);
    if (failed) throw std::runtime_error(path + ": " + std::strerror(error));
    bytes.resize(got);
    return bytes;
}

// The array's size is the template argument, so the check, the copy and the message cannot
// disagree on it.
template <size_t Bytes>
std::array<uint8_t, Bytes> FontFromBytes(std::span<const uint8_t> bytes, const std::string& path, const char* kind) {
    if (bytes.size() != Bytes) {
        // A file is read only one byte past the font's size, so its true length is not known here.
        std::string size = bytes.size() > Bytes ? "more than " + std::to_string(Bytes) : std::to_string(bytes.size());
        throw std::runtime_error(path + ": an " + kind + " font is " + std::to_string(Bytes) + " bytes (" +
                                 std::to_string(kGlyphs) + " glyphs of " + std::to_string(Bytes / kGlyphs) +
                                 " rows), this file has " + size);
    }
    std::array<uint8_t, Bytes> font;
    std::memcpy(font.data(), bytes.data(), Bytes);
    return font;
}

}  // namespace

emu::Font8x8 Font8x8FromBytes(std::span<const uint8_t> bytes, const std::string& path) {
    return FontFromBytes<emu::kFont8x8Bytes>(bytes, path, "8x8");
}
emu::Font8x16 Font8x16FromBytes(std::span<const uint8_t> bytes, const std::string& path) {
    return FontFromBytes<emu::kFont8x16Bytes>(bytes, path, "8x16");
}

emu::Font8x8 ReadFont8x8(const std::string& path) {
    return Font8x8FromBytes(ReadSmallFile(path, emu::kFont8x8Bytes), path);
}
emu::Font8x16 ReadFont8x16(const std::string& path) {
    return Font8x16FromBytes(ReadSmallFile(path, emu::kFont8x16Bytes), path);
}

}  // namespace record
