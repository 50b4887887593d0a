// The emulated PC's side of the conformance test: the show played on an
// emulated PC that has DOSBox's ROM fonts, with the snapshots taken at the
// same dump points as the DOS dump build takes its files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dump_points.h"
#include "platform/emu/machine/machine.h"

namespace dosconformance {

struct Snapshot {
    bool taken = false;
    std::vector<uint8_t> frameBuffer;  // 64,000 bytes from A000:0000
    std::vector<uint8_t> dac;          // 256 entries of red, green, blue (0 to 63)
};

struct EmulatedShow {
    emu::RunResult result;
    std::array<Snapshot, 3> snapshots;  // by DumpMoment
};

// Plays the whole show (the advert given, or the show as it comes), with a
// key stored before the start as the DOS batch file does.
EmulatedShow PlayWithSnapshots(const emu::Font8x8& font8x8, const emu::Font8x16& font8x16,
                               const emu::AdvertData* advert = nullptr);

}  // namespace dosconformance
