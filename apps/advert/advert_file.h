// Advert files on disk: read whole but never more than an advert may be,
// and written so that a reader never sees half a file.
#pragma once

#include <string>

#include "advert_reader.h"

namespace advert {

// Reads the file at `path` (as given) and the advert in it. A file that
// cannot be read is a fault of the file as a whole; a file larger than
// kLargestFileBytes is refused before more than that is read.
ReadResult ReadAdvertFile(const std::string& path);

enum class Overwrite { Refuse, Replace };

// Puts `text` at `path` as a new file: written beside it under a
// temporary name, flushed to disk and then moved into place, so that the
// file is either its old self or whole. With Overwrite::Refuse an
// existing file is left alone. Returns what went wrong, or "".
std::string WriteAdvertFile(const std::string& path, std::string_view text, Overwrite overwrite);

}  // namespace advert
