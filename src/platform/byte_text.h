// A text as the show keeps it: 0 to 255 bytes of code page 437.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct Text {
    const char* bytes;
    uint8_t length;
};

// A text from a string literal; its terminating zero is not part of it.
template <size_t N>
constexpr Text MakeText(const char (&literal)[N]) {
    static_assert(N >= 1 && N - 1 <= 255, "a text holds 0 to 255 bytes");
    return Text{literal, static_cast<uint8_t>(N - 1)};
}

inline uint8_t TextByte(Text text, uint8_t index) { return static_cast<uint8_t>(text.bytes[index]); }
