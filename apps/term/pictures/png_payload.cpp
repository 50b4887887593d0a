/*
 * Packs an indexed picture as a PNG in memory and wraps it, in base64, in the escape sequences of
 * kitty or iTerm2. The sequences start at the cursor, so the caller must place it first.
 */
#include "pictures/png_payload.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "indexed_png.h"

namespace term {

std::string PngOf(const IndexedPicture& picture) {
    host::IndexedImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.indices = picture.indices;
    image.palette.assign(picture.palette.begin(), picture.palette.end());
    char* buffer = nullptr;
    size_t size = 0;
    // The stream allocates the buffer and may move it as it grows; `buffer` and `size` are good to
    // read only after a flush or close.
    std::FILE* memory = open_memstream(&buffer, &size);
    if (!memory) throw std::runtime_error("no memory for a PNG image");
    try {
        host::WriteIndexedPng(memory, "the picture", image);
    } catch (...) {
        // The stream is closed before its buffer is freed, because closing may still write to it.
        std::fclose(memory);
        std::free(buffer);
        throw;
    }
    std::fclose(memory);
    std::string png(buffer, size);
    std::free(buffer);
    return png;
}

std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Each byte goes through uint8_t first: a negative char would otherwise spread its sign
        // bits over the other two bytes.
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    // One or two bytes remain at most, padded with '=' to four characters: "M" gives "TQ==", "Ma"
    // gives "TWE=".
    size_t left = bytes.size() - i;
    if (left > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | (left == 2 ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

void AppendKittyImage(const std::string& png, int columns, int rows, std::string& out) {
    std::string data = Base64(png);
    // `at == 0` lets empty data through once, so a complete sequence with m=0 is still sent.
    for (size_t at = 0; at < data.size() || at == 0; at += kKittyChunk) {
        // Data that fills its chunks exactly has no empty one after them: with 8192 characters the
        // chunk at 4096 is the last. Only the first carries the image's keys; m=1 says that more
        // follows.
        bool last = at + kKittyChunk >= data.size();
        out.append("\x1b_G");
        if (at == 0) {
            // a=T: send and show; f=100: PNG; q=2: no replies; C=1: the
            // cursor stays; c, r: the cells the image is stretched over.
            out.append("a=T,f=100,q=2,C=1,i=" + std::to_string(kKittyImageId) + ",p=1,c=" + std::to_string(columns) +
                       ",r=" + std::to_string(rows) + ",");
        }
        out.append(last ? "m=0;" : "m=1;");
        out.append(data, at, kKittyChunk);
        out.append("\x1b\\");
        if (last) break;
    }
}

void AppendItermImage(const std::string& png, int columns, int rows, std::string& out) {
    // `size` is the PNG's length in bytes, not that of its base64 text; width and height without a
    // unit are cells.
    out.append("\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) + ";width=" + std::to_string(columns) +
               ";height=" + std::to_string(rows) + ";preserveAspectRatio=0:");
    out.append(Base64(png));
    out.push_back('\a');
}

}  // namespace term
