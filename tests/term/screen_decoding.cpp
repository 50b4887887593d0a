#include "screen_decoding.h"

#include <unistd.h>
#include <vterm.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "indexed_png.h"

namespace termtest {

namespace {

int ReadNumber(const std::string& s, size_t& i) {
    int value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
    return value;
}

}  // namespace

std::optional<RgbImage> DecodeSixel(const std::string& bytes) {
    size_t start = bytes.find("\x1bP");
    if (start == std::string::npos) return std::nullopt;
    size_t q = bytes.find('q', start);
    size_t end = bytes.find("\x1b\\", q);
    if (q == std::string::npos || end == std::string::npos) return std::nullopt;
    std::string s = bytes.substr(q + 1, end - q - 1);
    RgbImage image;
    uint8_t registers[256][3] = {};
    int colour = 0, x = 0, band = 0;
    auto plot = [&](int px, int py) {
        if (px >= image.width || py >= image.height) return;
        size_t at = size_t(py) * image.width + px;
        for (int c = 0; c < 3; ++c) image.rgb[at * 3 + c] = registers[colour][c];
        image.set[at] = true;
    };
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        if (c == '"') {
            ++i;
            ReadNumber(s, i);
            ++i;
            ReadNumber(s, i);
            ++i;
            image.width = ReadNumber(s, i);
            ++i;
            image.height = ReadNumber(s, i);
            image.rgb.assign(size_t(image.width) * image.height * 3, 0);
            image.set.assign(size_t(image.width) * image.height, false);
        } else if (c == '#') {
            ++i;
            colour = ReadNumber(s, i) & 255;
            if (i < s.size() && s[i] == ';') {
                ++i;
                int model = ReadNumber(s, i);
                int p[3] = {};
                for (int k = 0; k < 3; ++k) {
                    ++i;
                    p[k] = ReadNumber(s, i);
                }
                if (model == 2) {
                    for (int k = 0; k < 3; ++k) registers[colour][k] = uint8_t((p[k] * 255 + 50) / 100);
                }
            }
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else if (c == '!' || (c >= 63 && c <= 126)) {
            int count = 1;
            if (c == '!') {
                ++i;
                count = ReadNumber(s, i);
                c = s[i];
            }
            int bits = c - 63;
            for (int n = 0; n < count; ++n, ++x) {
                for (int k = 0; k < 6; ++k) {
                    if (bits & (1 << k)) plot(x, band * 6 + k);
                }
            }
            ++i;
        } else {
            ++i;
        }
    }
    return image;
}

std::string DecodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) continue;
        bits = bits << 6 | uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(char((bits >> count) & 0xFF));
        }
    }
    return out;
}

std::optional<ImagePayload> DecodeKitty(const std::string& bytes) {
    ImagePayload payload;
    std::string data;
    size_t at = 0;
    bool any = false;
    while ((at = bytes.find("\x1b_G", at)) != std::string::npos) {
        size_t semicolon = bytes.find(';', at);
        size_t end = bytes.find("\x1b\\", at);
        if (semicolon == std::string::npos || end == std::string::npos || semicolon > end) return std::nullopt;
        std::string keys = bytes.substr(at + 3, semicolon - at - 3);
        size_t c = keys.find("c="), r = keys.find("r=");
        if (c != std::string::npos) payload.columns = std::atoi(keys.c_str() + c + 2);
        if (r != std::string::npos) payload.rows = std::atoi(keys.c_str() + r + 2);
        data += bytes.substr(semicolon + 1, end - semicolon - 1);
        any = true;
        bool more = keys.find("m=1") != std::string::npos;
        at = end + 2;
        if (!more) break;
    }
    if (!any) return std::nullopt;
    payload.png = DecodeBase64(data);
    return payload;
}

std::optional<ImagePayload> DecodeIterm(const std::string& bytes) {
    size_t at = bytes.find("\x1b]1337;File=");
    if (at == std::string::npos) return std::nullopt;
    size_t colon = bytes.find(':', at);
    size_t bell = bytes.find('\a', at);
    if (colon == std::string::npos || bell == std::string::npos) return std::nullopt;
    std::string keys = bytes.substr(at, colon - at);
    ImagePayload payload;
    size_t w = keys.find("width="), h = keys.find("height=");
    if (w != std::string::npos) payload.columns = std::atoi(keys.c_str() + w + 6);
    if (h != std::string::npos) payload.rows = std::atoi(keys.c_str() + h + 7);
    payload.png = DecodeBase64(bytes.substr(colon + 1, bell - colon - 1));
    return payload;
}

RgbImage ReadPng(const std::string& png) {
    char path[] = "/tmp/zinthos-term-test-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("mkstemp");
    [[maybe_unused]] ssize_t n = write(fd, png.data(), png.size());
    close(fd);
    host::IndexedImage indexed = host::ReadIndexedPng(path);
    unlink(path);
    RgbImage image;
    image.width = indexed.width;
    image.height = indexed.height;
    for (uint8_t index : indexed.indices) {
        for (int c = 0; c < 3; ++c) image.rgb.push_back(indexed.palette.at(index)[size_t(c)]);
        image.set.push_back(true);
    }
    return image;
}

struct VirtualTerminal::Impl {
    VTerm* vt;
    VTermScreen* screen;
};

VirtualTerminal::VirtualTerminal(int columns, int rows) : impl(new Impl) {
    impl->vt = vterm_new(rows, columns);
    vterm_set_utf8(impl->vt, 1);
    impl->screen = vterm_obtain_screen(impl->vt);
    vterm_screen_reset(impl->screen, 1);
}

VirtualTerminal::~VirtualTerminal() {
    vterm_free(impl->vt);
    delete impl;
}

void VirtualTerminal::Feed(const std::string& bytes) { vterm_input_write(impl->vt, bytes.data(), bytes.size()); }

ScreenCell VirtualTerminal::At(int column, int row) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(impl->screen, VTermPos{row, column}, &cell);
    ScreenCell out;
    out.character = cell.chars[0] ? cell.chars[0] : ' ';
    out.bold = cell.attrs.bold;
    out.blink = cell.attrs.blink;
    out.fgDefault = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
    out.bgDefault = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
    out.fgIndexed = VTERM_COLOR_IS_INDEXED(&cell.fg);
    out.bgIndexed = VTERM_COLOR_IS_INDEXED(&cell.bg);
    if (out.fgIndexed) out.fgIndex = cell.fg.indexed.idx;
    if (out.bgIndexed) out.bgIndex = cell.bg.indexed.idx;
    if (VTERM_COLOR_IS_RGB(&cell.fg))
        out.fgRgb = uint32_t(cell.fg.rgb.red) << 16 | cell.fg.rgb.green << 8 | cell.fg.rgb.blue;
    if (VTERM_COLOR_IS_RGB(&cell.bg))
        out.bgRgb = uint32_t(cell.bg.rgb.red) << 16 | cell.bg.rgb.green << 8 | cell.bg.rgb.blue;
    return out;
}

std::string Cp437BlocksToUtf8(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        switch (uint8_t(c)) {
        case 0xDF: out += "\u2580"; break;
        case 0xDC: out += "\u2584"; break;
        case 0xDB: out += "\u2588"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace termtest
