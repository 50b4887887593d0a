// Where the emulated BIOS keeps its things in the address space.
#pragma once

#include <cstdint>

#include "platform/emu/machine/inside.h"
#include "platform/emu/machine/memory.h"

namespace emu {

constexpr uint16_t kSystemBiosSegment = 0xF000;
constexpr uint16_t kIretStubOffset = 0xFF53;  // where the PC BIOS keeps its dummy handler
constexpr uint32_t kIretStub = LinearAddress(kSystemBiosSegment, kIretStubOffset);
constexpr uint8_t kIretOpcode = 0xCF;
// Host functions that interrupt vectors may point at: F000:E000 + n.
constexpr uint16_t kCallbackOffset = 0xE000;

// The video BIOS ROM and its fonts. AX=1130h BH=3 hands out the first
// 1024 bytes of the 8x8 table (codes 0 to 127), BH=4 the second half.
constexpr uint16_t kVideoBiosSegment = 0xC000;
constexpr uint16_t kFont8x8Offset = 0x1000;
constexpr uint16_t kFont8x8UpperHalfOffset = kFont8x8Offset + 1024;
constexpr uint16_t kFont8x16Offset = 0x2000;

constexpr uint16_t kKeyboardSlots = 16;  // 15 usable: a full buffer keeps one slot free

}  // namespace emu
