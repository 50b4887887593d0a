// The real-mode address space: 1 MiB, addressed as segment:offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/emu/machine/inside.h"

namespace emu {

constexpr uint32_t kAddressSpaceBytes = 1u << 20;
constexpr uint32_t kAddressMask = kAddressSpaceBytes - 1;  // the 8086 wraps at 1 MiB

// Where things live, as on a VGA-equipped PC.
constexpr uint32_t kGraphicsMemory = 0xA0000;  // mode 13h frame buffer, 64 KiB window
constexpr uint32_t kGraphicsWindowBytes = 0x10000;
constexpr uint32_t kMonoTextMemory = 0xB0000;    // mode 7
constexpr uint32_t kColourTextMemory = 0xB8000;  // modes 0 to 3
constexpr uint32_t kTextMemoryBytes = 0x8000;
constexpr uint32_t kVideoMemoryEnd = 0xC0000;
constexpr uint32_t kRomStart = 0xC0000;  // video BIOS ROM and up: writes are ignored

constexpr uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
    return (uint32_t{segment} * 16 + offset) & kAddressMask;
}

constexpr bool IsVideoMemory(uint32_t address) { return address >= kGraphicsMemory && address < kVideoMemoryEnd; }

// Bytes that start as zeros and take host memory only once written:
// calloc maps fresh zero pages for a block this large, so the megabyte a
// show never touches (it writes some 130 KB of it) costs nothing.
class ZeroedBytes {
public:
    explicit ZeroedBytes(size_t size) : bytes(static_cast<uint8_t*>(std::calloc(size, 1))), count(size) {
        if (!bytes) throw std::bad_alloc();
    }
    ~ZeroedBytes() { std::free(bytes); }
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;

    uint8_t& operator[](size_t i) { return bytes[i]; }
    const uint8_t& operator[](size_t i) const { return bytes[i]; }
    uint8_t* data() { return bytes; }
    const uint8_t* data() const { return bytes; }
    size_t size() const { return count; }
    const uint8_t* begin() const { return bytes; }
    const uint8_t* end() const { return bytes + count; }

private:
    uint8_t* bytes;
    size_t count;
};

struct Memory {
    ZeroedBytes bytes{kAddressSpaceBytes};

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
