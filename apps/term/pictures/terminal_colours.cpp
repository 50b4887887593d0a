#include "pictures/terminal_colours.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "platform/emu/colour.h"

namespace term {

namespace {

int Distance(PackedRgb a, PackedRgb b) {
    int dr = int(RedOf(a)) - RedOf(b);
    int dg = int(GreenOf(a)) - GreenOf(b);
    int db = int(BlueOf(a)) - BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

// The cube is a grid: its nearest colour is the nearest level in each
// component. The greys are searched.
int NearestCubeLevel(uint8_t level) {
    int best = 0;
    for (int i = 1; i < int(kCubeLevels.size()); ++i) {
        if (std::abs(int(level) - kCubeLevels[size_t(i)]) < std::abs(int(level) - kCubeLevels[size_t(best)]))
            best = i;
    }
    return best;
}

uint8_t Search256(PackedRgb colour) {
    int cube = kCubeFirst + NearestCubeLevel(RedOf(colour)) * 36 + NearestCubeLevel(GreenOf(colour)) * 6 +
               NearestCubeLevel(BlueOf(colour));
    int best = cube;
    int bestDistance = Distance(colour, Xterm256Colour(cube));
    for (int i = kGreyFirst; i < kGreyFirst + kGreys; ++i) {
        int d = Distance(colour, Xterm256Colour(i));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}

uint8_t Search16(PackedRgb colour) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        int d = Distance(colour, kAnsi16[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}

// Every colour the VGA can send is a 6-bit DAC level a component, so a
// table of the 2^18 of them answers at once. Levels that are not a DAC's
// (a caller's own colour) are searched.
constexpr int kDacLevels = 64;

struct DacLevels {
    std::array<int, 256> levelOf{};  // 8-bit level -> 6-bit DAC level, -1 when none gives it
    DacLevels() {
        levelOf.fill(-1);
        for (int v = 0; v < kDacLevels; ++v) levelOf[emu::DacTo8Bit(uint8_t(v))] = v;
    }
};
const DacLevels kLevels;

int DacKey(PackedRgb colour) {
    int r = kLevels.levelOf[RedOf(colour)], g = kLevels.levelOf[GreenOf(colour)], b = kLevels.levelOf[BlueOf(colour)];
    if (r < 0 || g < 0 || b < 0) return -1;
    return (r * kDacLevels + g) * kDacLevels + b;
}

std::vector<uint8_t> TableOf(uint8_t (*search)(PackedRgb)) {
    std::vector<uint8_t> table(kDacLevels * kDacLevels * kDacLevels);
    for (int r = 0; r < kDacLevels; ++r)
        for (int g = 0; g < kDacLevels; ++g)
            for (int b = 0; b < kDacLevels; ++b)
                table[size_t((r * kDacLevels + g) * kDacLevels + b)] =
                    search(Pack(emu::DacTo8Bit(uint8_t(r)), emu::DacTo8Bit(uint8_t(g)), emu::DacTo8Bit(uint8_t(b))));
    return table;
}

}  // namespace

PackedRgb Xterm256Colour(int index) {
    if (index < 16) return kAnsi16[size_t(index)];
    if (index >= kGreyFirst) {
        uint8_t level = GreyLevel(index - kGreyFirst);
        return Pack(level, level, level);
    }
    int cube = index - kCubeFirst;
    return Pack(kCubeLevels[size_t(cube / 36)], kCubeLevels[size_t(cube / 6 % 6)], kCubeLevels[size_t(cube % 6)]);
}

uint8_t Nearest256(PackedRgb colour) {
    static const std::vector<uint8_t> table = TableOf(Search256);
    int key = DacKey(colour);
    return key >= 0 ? table[size_t(key)] : Search256(colour);
}

uint8_t Nearest16(PackedRgb colour) {
    static const std::vector<uint8_t> table = TableOf(Search16);
    int key = DacKey(colour);
    return key >= 0 ? table[size_t(key)] : Search16(colour);
}

}  // namespace term
