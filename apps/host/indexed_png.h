// Indexed 8-bit PNG images with their palette, through libpng: what the
// recorder writes and what the tests compare against.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;                 // width * height, row by row
    std::vector<std::array<uint8_t, 3>> palette;  // 1 to 256 entries, 8 bits a component
};

// Writes `image` to `path`. Throws std::runtime_error with a message that
// names the path and the cause (the file could not be created, the disk
// is full, libpng failed).
void WriteIndexedPng(const std::string& path, const IndexedImage& image);

// Writes `image` to the open `file`, named `name` in messages. The caller
// flushes and closes the file, and sees the last write errors there.
void WriteIndexedPng(std::FILE* file, const std::string& name, const IndexedImage& image);

// Reads an 8-bit palette PNG. Throws std::runtime_error when the file is
// missing or not such an image.
IndexedImage ReadIndexedPng(const std::string& path);

}  // namespace host
