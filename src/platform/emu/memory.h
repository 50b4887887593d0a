// The real-mode address space: 1 MiB, addressed as segment:offset.
#pragma once

#include <array>
#include <cstdint>

namespace emu {

constexpr uint32_t kAddressSpaceBytes = 1u << 20;
constexpr uint32_t kAddressMask = kAddressSpaceBytes - 1;  // the 8086 wraps at 1 MiB

// Where things live, as on a VGA-equipped PC.
constexpr uint32_t kGraphicsMemory = 0xA0000;    // mode 13h frame buffer, 64 KiB window
constexpr uint32_t kGraphicsWindowBytes = 0x10000;
constexpr uint32_t kMonoTextMemory = 0xB0000;    // mode 7
constexpr uint32_t kColourTextMemory = 0xB8000;  // modes 0 to 3
constexpr uint32_t kTextMemoryBytes = 0x8000;
constexpr uint32_t kVideoMemoryEnd = 0xC0000;
constexpr uint32_t kRomStart = 0xC0000;          // video BIOS ROM and up: writes are ignored

constexpr uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
    return (uint32_t{segment} * 16 + offset) & kAddressMask;
}

constexpr bool IsVideoMemory(uint32_t address) {
    return address >= kGraphicsMemory && address < kVideoMemoryEnd;
}

struct Memory {
    std::array<uint8_t, kAddressSpaceBytes> bytes{};

    uint8_t Read(uint32_t address) const { return bytes[address & kAddressMask]; }
    void Write(uint32_t address, uint8_t value) {
        address &= kAddressMask;
        if (address < kRomStart) bytes[address] = value;
    }
    uint16_t ReadWord(uint32_t address) const {
        return static_cast<uint16_t>(Read(address) | Read(address + 1) << 8);
    }
    void WriteWord(uint32_t address, uint16_t value) {
        Write(address, static_cast<uint8_t>(value));
        Write(address + 1, static_cast<uint8_t>(value >> 8));
    }
    // The BIOS's own writes into its ROM area (fonts, the IRET stub).
    void LoadRom(uint32_t address, const uint8_t* data, uint32_t size) {
        for (uint32_t i = 0; i < size; ++i) bytes[(address + i) & kAddressMask] = data[i];
    }
};

}  // namespace emu
