/*
 * Checks, decodes and encodes UTF-8. The check measures one sequence at a time and steps on by its
 * length, counting lines and characters as it goes. Decoding trusts the lead byte and tests
 * nothing, so text has to pass the check first.
 */
#include "utf8.h"

#include <string>

namespace advert {

namespace {

// The length of the sequence at text[at], or 0 when it is not well formed.
size_t SequenceLength(std::string_view text, size_t at) {
    // A byte past the end reads as 0, which is no continuation byte, so a sequence cut off by the
    // end of the text fails without a length check of its own.
    auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<uint8_t>(text[at + i]) : 0; };
    auto continuation = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
    uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 would be overlong below A0; ED would be a surrogate from A0 on.
        uint8_t second = byte(1);
        if (lead == 0xE0 && second < 0xA0) return 0;
        if (lead == 0xED && second >= 0xA0) return 0;
        return continuation(1) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 would be overlong below 90; F4 from 90 on is past U+10FFFF.
        uint8_t second = byte(1);
        if (lead == 0xF0 && second < 0x90) return 0;
        if (lead == 0xF4 && second >= 0x90) return 0;
        return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    }
    // Left over are 80 to BF, which cannot lead, C0 and C1, which would be overlong, and F5 to FF.
    return 0;
}

}  // namespace

std::optional<TextPlace> FirstInvalidUtf8(std::string_view text) {
    TextPlace place{1, 1};
    for (size_t at = 0; at < text.size();) {
        size_t length = SequenceLength(text, at);
        if (length == 0) return place;
        if (text[at] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
        at += length;
    }
    return std::nullopt;
}

// Needs `at` to be below the size: the lead byte is read unchecked.
char32_t NextCharacter(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    uint8_t lead = byte(0);
    char32_t character;
    size_t length;
    if (lead < 0x80) {
        character = lead;
        length = 1;
    } else if (lead < 0xE0) {
        // C3 A9 gives 3 << 6 | 29h, which is E9h.
        character = char32_t(lead & 0x1F) << 6 | (byte(1) & 0x3F);
        length = 2;
    } else if (lead < 0xF0) {
        character = char32_t(lead & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        length = 3;
    } else {
        character = char32_t(lead & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 | char32_t(byte(2) & 0x3F) << 6 |
                    (byte(3) & 0x3F);
        length = 4;
    }
    at += length;
    return character;
}

std::string Utf8(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | c >> 6);
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        bytes += char(0xE0 | c >> 12);
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | c >> 18);
        bytes += char(0x80 | (c >> 12 & 0x3F));
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
    return bytes;
}

}  // namespace advert
