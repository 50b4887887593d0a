#include "output/streamed_file.h"

#include <unistd.h>

#include <cerrno>

namespace record {

namespace {
// A pipe's reader gets the frames in pieces of this size: big enough to
// keep system calls few, small enough to keep a video encoder busy.
constexpr size_t kStreamBufferBytes = 1 << 20;
}  // namespace

StreamedFile::StreamedFile(std::string shownName, int fd) : name(std::move(shownName)) {
    file = fdopen(fd, "wb");
    if (!file) {
        int error = errno;
        close(fd);
        FailWithErrno(name, error);
    }
    std::setvbuf(file, nullptr, _IOFBF, kStreamBufferBytes);
}

StreamedFile::~StreamedFile() {
    if (file) std::fclose(file);
}

void StreamedFile::Write(const void* data, size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, file) != size) FailWithErrno(name, errno);
}

void StreamedFile::Seal() {
    if (file && std::fflush(file) != 0) FailWithErrno(name, errno);
}

void StreamedFile::Commit() {
    Seal();
    std::FILE* closing = file;
    file = nullptr;
    if (closing && std::fclose(closing) != 0) FailWithErrno(name, errno);
}

}  // namespace record
