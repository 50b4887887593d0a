#include "output/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "output/streamed_file.h"

namespace record {

namespace {

// As many links in a row as the kernel follows before it gives ELOOP.
constexpr int kMostLinksFollowed = 40;

// The name `path`'s symbolic links lead to, followed one by one also when
// the last one names nothing yet: there the new file is made, and the
// links stay links.
std::string FinalNameOf(const std::string& name) {
    std::string path = name;
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) FailWithErrno(name, error.value());
        path = target.is_absolute() ? target.string() : (std::filesystem::path(path).parent_path() / target).string();
    }
    FailWithErrno(name, ELOOP);
}

// Something that exists and is neither a regular file nor a directory:
// what stat shows through every link (/dev/stdout leads through /proc).
bool IsSpecialFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

}  // namespace

std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path) {
    if (!path.empty() && path.back() != '/' && IsSpecialFile(path)) {
        // Opening a FIFO waits for its reader, as any writer to one does.
        // O_NOCTTY: a terminal written to does not become the recorder's.
        int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) FailWithErrno(path, errno);
        struct stat opened;
        if (fstat(fd, &opened) != 0) {
            int error = errno;
            close(fd);
            FailWithErrno(path, error);
        }
        // Replaced by a regular file since the look (nothing was written
        // to it): that one is replaced whole, as any regular file.
        if (!S_ISREG(opened.st_mode)) return std::make_unique<StreamedFile>(path, fd);
        close(fd);
    }
    if (path.empty() || path.back() == '/') return std::make_unique<AtomicFile>(path);
    return std::make_unique<AtomicFile>(path, FinalNameOf(path));
}

}  // namespace record
