// The video modes of a VGA BIOS: what kind of picture each one makes and
// the text geometry the BIOS records for it. The video BIOS sets them up;
// the scanout, the start-up screen and the host programs ask what kind a
// mode is here and nowhere else.
#pragma once

#include <cstdint>

#include "platform/bios_data_area.h"
#include "platform/emu/machine/inside.h"
#include "platform/emu/machine/memory.h"
#include "platform/video_modes.h"

namespace emu {

enum class ModeKind : uint8_t { ColourText, MonoText, Graphics16, Graphics256 };

struct ModeInfo {
    uint8_t mode;
    ModeKind kind;
    uint8_t columns;
    uint8_t rows;
    uint8_t charHeight;
};

// The modes of a VGA BIOS, with the text geometry it records for each.
constexpr ModeInfo kModes[] = {
    {0x00, ModeKind::ColourText, 40, 25, 16}, {0x01, ModeKind::ColourText, 40, 25, 16},
    {0x02, ModeKind::ColourText, 80, 25, 16}, {0x03, ModeKind::ColourText, 80, 25, 16},
    {0x04, ModeKind::Graphics16, 40, 25, 8},  {0x05, ModeKind::Graphics16, 40, 25, 8},
    {0x06, ModeKind::Graphics16, 80, 25, 8},  {0x07, ModeKind::MonoText, 80, 25, 16},
    {0x0D, ModeKind::Graphics16, 40, 25, 8},  {0x0E, ModeKind::Graphics16, 80, 25, 8},
    {0x0F, ModeKind::Graphics16, 80, 25, 14}, {0x10, ModeKind::Graphics16, 80, 25, 14},
    {0x11, ModeKind::Graphics16, 80, 30, 16}, {0x12, ModeKind::Graphics16, 80, 30, 16},
    {0x13, ModeKind::Graphics256, 40, 25, 8},
};

constexpr const ModeInfo* FindMode(uint8_t mode) {
    for (const ModeInfo& info : kModes) {
        if (info.mode == mode) return &info;
    }
    return nullptr;
}

// Modes 0 to 3 and 7: characters from text memory.
constexpr bool IsTextMode(uint8_t mode) {
    const ModeInfo* info = FindMode(mode);
    return info && (info->kind == ModeKind::ColourText || info->kind == ModeKind::MonoText);
}

// Where a text mode's characters live: B0000h for mode 7, B8000h else.
constexpr uint32_t TextMemoryFor(uint8_t mode) { return mode == kMonoTextMode ? kMonoTextMemory : kColourTextMemory; }

// The mode the BIOS data area records as current.
inline uint8_t VideoModeIn(const Memory& memory) {
    return memory.Read(LinearAddress(kBiosDataSegment, kBdaVideoMode));
}

}  // namespace emu
