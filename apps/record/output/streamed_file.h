// An output that is not a file on a disk: a character device (a terminal,
// /dev/null), a named pipe or a socket. It is written in place as the
// bytes come, as a program reading from it expects; it cannot be replaced
// whole, so an error or an interruption leaves what was already sent.
#pragma once

#include <cstdio>
#include <string>

#include "output/output_file.h"

namespace record {

class StreamedFile : public OutputFile {
public:
    // Takes over `fd`, opened for writing on `name`.
    StreamedFile(std::string name, int fd);
    ~StreamedFile() override;
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    void Write(const void* data, size_t size) override;
    const std::string& Name() const override { return name; }
    void Seal() override;    // flushes: a device or a pipe has no disk to sync
    void Commit() override;  // flushes and closes, so that a reader sees the end

private:
    std::string name;
    std::FILE* file = nullptr;
};

}  // namespace record
