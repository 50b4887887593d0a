// What a recording's output name leads to: the output to write there.
#pragma once

#include <memory>
#include <string>

#include "output/output_file.h"

namespace record {

// Opens `path` for a recording. A name that is new or a regular file gets
// an AtomicFile, put in place under the name a symbolic link at `path`
// leads to (the link stays as it is); anything else that exists there (a
// character device, a FIFO, a socket, a terminal) is written in place by
// a StreamedFile. Throws std::runtime_error.
std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path);

}  // namespace record
