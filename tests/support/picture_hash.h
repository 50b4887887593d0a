// A 64-bit hash of a picture, to tell any two frames apart cheaply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace test {

// A 64-bit hash of the picture, in four lanes of eight bytes that the CPU
// works on side by side: the whole show's frames are some 160 MB, and the
// soak hashes a hundred shows.
inline uint64_t Mix(uint64_t lane, uint64_t word) {
    lane = (lane ^ (word * 0xBF58476D1CE4E5B9ull)) * 0x94D049BB133111EBull;
    return lane ^ (lane >> 31);
}

inline uint64_t HashBytes(const std::vector<uint8_t>& bytes) {
    constexpr size_t kLanes = 4;
    uint64_t lanes[kLanes] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                              0x27D4EB2F165667C5ull};
    size_t i = 0;
    for (; i + 8 * kLanes <= bytes.size(); i += 8 * kLanes) {
        uint64_t words[kLanes];
        std::memcpy(words, &bytes[i], sizeof words);
        for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = Mix(lanes[lane], words[lane]);
    }
    uint64_t hash = bytes.size();
    for (uint64_t lane : lanes) hash = Mix(hash, lane);
    for (; i < bytes.size(); ++i) hash = Mix(hash, bytes[i]);
    return hash;
}

}  // namespace test
