#include "png/png_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "output/output_file.h"

namespace record {

std::vector<uint8_t> EncodePng(const host::IndexedImage& picture, const std::string& name) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (!memory) FailWithErrno(name, errno);
    try {
        host::WriteIndexedPng(memory, name, picture);
    } catch (...) {
        std::fclose(memory);
        std::free(buffer);
        throw;
    }
    std::fclose(memory);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace record
