// Reads a fuzz input front to back in fixed fields, so that every byte has
// one meaning (the targets' header comments give the layout) and seed
// files can be written by tools/fuzz_seeds.py. Past the end every field
// reads as zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint16_t Word() {
        uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    uint32_t Dword() {
        uint32_t low = Word();
        return low | uint32_t{Word()} << 16;
    }
    size_t Left() const { return size - at; }
    // Up to `count` bytes from here on.
    const uint8_t* Take(size_t& count) {
        if (count > Left()) count = Left();
        const uint8_t* bytes = data + at;
        at += count;
        return bytes;
    }
};

// A broken invariant: says which, and aborts so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

}  // namespace fuzz
