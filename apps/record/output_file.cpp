#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

namespace record {

namespace {

// Big writes: a GIF or a raw stream goes out in a few hundred kilobytes
// to a few hundred megabytes.
constexpr size_t kStreamBufferBytes = 1 << 20;
constexpr int kNameAttempts = 16;

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void FailWithErrno(const std::string& path, int error) {
    throw std::runtime_error(path + ": " + std::strerror(error));
}

AtomicFile::AtomicFile(std::string target) : path(std::move(target)) {
    if (path.empty() || path.back() == '/') throw std::runtime_error(path + ": not a file name");
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) FailWithErrno(path, EISDIR);

    // A hidden name beside the target, so that the rename stays within one
    // file system. O_EXCL: never through someone else's file or link.
    std::random_device entropy;
    std::string prefix = DirectoryOf(path) + "/." + BaseNameOf(path) + ".";
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x.tmp", unsigned(entropy()));
        temporaryPath = prefix + suffix;
        // 0666: the umask decides, as for any new file.
        fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) FailWithErrno(path, errno);
    }
    if (fd < 0) FailWithErrno(path, EEXIST);
    file = fdopen(fd, "wb");
    if (!file) {
        int error = errno;
        close(fd);
        unlink(temporaryPath.c_str());
        FailWithErrno(path, error);
    }
    std::setvbuf(file, nullptr, _IOFBF, kStreamBufferBytes);
}

AtomicFile::~AtomicFile() {
    if (file) std::fclose(file);
    if (!temporaryPath.empty()) unlink(temporaryPath.c_str());
}

void AtomicFile::Write(const void* data, size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, file) != size) FailWithErrno(path, errno);
}

void AtomicFile::Seal() {
    if (sealed) return;
    // A full disk may only show when the last buffer goes out, or at the sync.
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) FailWithErrno(path, errno);
    std::FILE* closing = file;
    file = nullptr;
    if (std::fclose(closing) != 0) FailWithErrno(path, errno);
    sealed = true;
}

void AtomicFile::Commit() {
    Seal();
    if (rename(temporaryPath.c_str(), path.c_str()) != 0) FailWithErrno(path, errno);
    temporaryPath.clear();  // it is the file now
}

StandardOutput::StandardOutput() { std::setvbuf(stdout, nullptr, _IOFBF, kStreamBufferBytes); }

void StandardOutput::Write(const void* data, size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, stdout) != size) FailWithErrno(name, errno);
}

void StandardOutput::Commit() {
    if (std::fflush(stdout) != 0) FailWithErrno(name, errno);
}

}  // namespace record
