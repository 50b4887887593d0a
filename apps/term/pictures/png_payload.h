// The frame as a PNG image inside the escape sequences of the terminals
// that take whole images: the kitty graphics protocol and iTerm2's inline
// images. The PNG comes from the project's libpng writer at the frame's
// own size; the terminal scales it to the cells it is told to cover.
#pragma once

#include <string>

#include "pictures/indexed_picture.h"

namespace term {

// The picture as an 8-bit palette PNG file, in memory.
std::string PngOf(const IndexedPicture& picture);

std::string Base64(const std::string& bytes);

// The kitty protocol's image number for the show's picture: a new image
// under the same number replaces the old one where it stands.
constexpr int kKittyImageId = 1;
// The protocol's longest chunk of base64 data in one escape sequence.
constexpr size_t kKittyChunk = 4096;

// Appends the PNG as a kitty image covering `columns` x `rows` cells at
// the cursor, the cursor left where it was, no reply asked for.
void AppendKittyImage(const std::string& png, int columns, int rows, std::string& out);

// Appends the PNG as an iTerm2 inline image covering `columns` x `rows`
// cells at the cursor, stretched to them.
void AppendItermImage(const std::string& png, int columns, int rows, std::string& out);

}  // namespace term
