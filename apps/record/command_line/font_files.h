// The video BIOS's ROM fonts from files: raw code page 437 dumps, 256
// glyphs of one byte per row, exactly the size the emulated PC takes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/emu/emulated_pc.h"

namespace record {

// Throw std::runtime_error naming the file and what is wrong with it.
emu::Font8x8 ReadFont8x8(const std::string& path);
emu::Font8x16 ReadFont8x16(const std::string& path);

// The same for a file's contents already in memory; `path` is the name
// the messages give the file.
emu::Font8x8 Font8x8FromBytes(std::span<const uint8_t> bytes, const std::string& path);
emu::Font8x16 Font8x16FromBytes(std::span<const uint8_t> bytes, const std::string& path);

}  // namespace record
