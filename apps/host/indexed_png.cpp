/*
 * Writes and reads palette images through libpng, turning failures into exceptions that name the
 * path. Writing by path opens the file, leaves the image to the overload for an open file, then
 * flushes and closes. In both directions an error inside libpng stores its message in a local
 * string and jumps back to the setjmp, where the libpng structures are freed before the exception
 * is thrown.
 */
#include "indexed_png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace host {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::string& path, const std::string& cause) {
    throw std::runtime_error(path + ": " + cause);
}

// libpng reports errors through longjmp; this turns them into messages.
void OnPngError(png_structp png, png_const_charp message) {
    // The error pointer is the `error` string given to libpng when the structure was created.
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message;
    // libpng does not allow an error handler to return to it.
    png_longjmp(png, 1);
}

// Given in place of a null handler, with which libpng would print warnings to standard error.
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

void WriteIndexedPng(const std::string& path, const IndexedImage& image) {
    // Owned until the release below, so the file is also closed when writing the image throws.
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) Fail(path, std::strerror(errno));
    WriteIndexedPng(file.get(), path, image);

    // The data is only on its way to the disk until the file is flushed
    // and closed; a full disk shows here.
    std::FILE* raw = file.release();
    bool flushed = std::fflush(raw) == 0;
    // Kept at once, because fclose may overwrite errno; the message then tells of the first of the
    // two failures.
    int flushErrno = errno;
    bool closed = std::fclose(raw) == 0;
    if (!flushed || !closed) Fail(path, std::strerror(flushed ? errno : flushErrno));
}

void WriteIndexedPng(std::FILE* file, const std::string& path, const IndexedImage& image) {
    if (image.palette.empty() || image.palette.size() > 256) Fail(path, "a palette needs 1 to 256 entries");
    // The row loop relies on this: it takes width bytes from `indices` for each of the height
    // rows.
    if (image.indices.size() != size_t(image.width) * image.height) Fail(path, "pixel count does not match the size");

    // Everything with a destructor is made before libpng may longjmp.
    std::vector<png_color> palette;
    for (const auto& entry : image.palette) palette.push_back({entry[0], entry[1], entry[2]});

    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) Fail(path, "libpng could not start");
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the direct call and not 0 when OnPngError jumps back, so this branch
    // serves both a failed creation and any later libpng error.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Fail(path, error.empty() ? "libpng could not start" : error);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, &image.indices[size_t(y) * image.width]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

IndexedImage ReadIndexedPng(const std::string& path) {
    IndexedImage image;  // made before libpng may longjmp
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) Fail(path, std::strerror(errno));

    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) Fail(path, "libpng could not start");
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(path, error.empty() ? "not a PNG image" : error);
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // At 8 bits a row holds one byte a pixel, as `indices` does; smaller depths pack several
    // pixels into a byte.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(path, "not an 8-bit indexed PNG");
    }
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    // The entries belong to libpng's structures and go with them, so they are copied out here.
    for (int i = 0; i < entries; ++i) image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    image.indices.resize(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) png_read_row(png, &image.indices[size_t(y) * image.width], nullptr);
    // Reads on to the end of the PNG, so a file cut off after its last row still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace host
