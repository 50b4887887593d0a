#include "output/output_file.h"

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

std::string HiddenPrefixOf(const std::string& path) { return DirectoryOf(path) + "/." + BaseNameOf(path) + "."; }

std::string RandomSuffix(std::random_device& entropy) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x.tmp", unsigned(entropy()));
    return suffix;
}

// The process's open files by number, through which an unnamed file can
// be linked into a directory.
constexpr const char* kOwnDescriptors = "/proc/self/fd";

// What open gives where the file system (or an old kernel) has no
// unnamed files; anything else is a real failure, such as a directory
// that cannot be written.
bool FileSystemRefusesUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

void FailWithErrno(const std::string& path, int error) {
    throw std::runtime_error(path + ": " + std::strerror(error));
}

AtomicFile::AtomicFile(std::string shownName, std::string target)
    : name(std::move(shownName)), path(std::move(target)) {
    if (path.empty() || path.back() == '/') throw std::runtime_error(name + ": not a file name");
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) FailWithErrno(name, EISDIR);

    // An unnamed file in the target's directory, so that linking it in
    // stays within one file system. 0666: the umask decides, as for any
    // new file. The link goes through /proc, without which the file could
    // never be given a name.
    int fd = -1;
    if (access(kOwnDescriptors, X_OK) == 0) {
        fd = open(DirectoryOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && !FileSystemRefusesUnnamedFiles(errno)) FailWithErrno(name, errno);
    }
    if (fd >= 0) {
        unnamed = true;
        file = fdopen(fd, "wb");
        if (!file) {
            int error = errno;
            close(fd);
            FailWithErrno(name, error);
        }
    } else {
        OpenNamedTemporary();
    }
    std::setvbuf(file, nullptr, _IOFBF, kStreamBufferBytes);
}

void AtomicFile::OpenNamedTemporary() {
    // A hidden name beside the target, so that the rename stays within one
    // file system. O_EXCL: never through someone else's file or link.
    std::random_device entropy;
    const std::string prefix = HiddenPrefixOf(path);
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporaryPath = prefix + RandomSuffix(entropy);
        fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            int error = errno;
            temporaryPath.clear();
            FailWithErrno(name, error);
        }
    }
    if (fd < 0) {
        temporaryPath.clear();
        FailWithErrno(name, EEXIST);
    }
    file = fdopen(fd, "wb");
    if (!file) {
        int error = errno;
        close(fd);
        unlink(temporaryPath.c_str());
        temporaryPath.clear();
        FailWithErrno(name, error);
    }
}

AtomicFile::~AtomicFile() {
    if (file) std::fclose(file);
    if (unnamedFd >= 0) close(unnamedFd);  // an unnamed file goes with its last descriptor
    if (!temporaryPath.empty()) unlink(temporaryPath.c_str());
}

void AtomicFile::Write(const void* data, size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, file) != size) FailWithErrno(name, errno);
}

void AtomicFile::Seal() {
    if (sealed) return;
    // A full disk may only show when the last buffer goes out, or at the sync.
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) FailWithErrno(name, errno);
    // The unnamed file needs a descriptor until it is linked in.
    if (unnamed) {
        unnamedFd = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
        if (unnamedFd < 0) FailWithErrno(name, errno);
    }
    std::FILE* closing = file;
    file = nullptr;
    if (std::fclose(closing) != 0) FailWithErrno(name, errno);
    sealed = true;
}

void AtomicFile::LinkIntoPlace() {
    const std::string descriptor = std::string(kOwnDescriptors) + "/" + std::to_string(unnamedFd);
    // Where no file is in the way, the link itself puts the file in place.
    if (linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    if (errno != EEXIST) FailWithErrno(name, errno);
    // Over an old file: a hidden name first, then a rename, which replaces
    // it in one step. A kill can only leave the hidden name between the two.
    std::random_device entropy;
    const std::string prefix = HiddenPrefixOf(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string hidden = prefix + RandomSuffix(entropy);
        if (linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            FailWithErrno(name, errno);
        }
        if (rename(hidden.c_str(), path.c_str()) != 0) {
            int error = errno;
            unlink(hidden.c_str());
            FailWithErrno(name, error);
        }
        return;
    }
    FailWithErrno(name, EEXIST);
}

void AtomicFile::Commit() {
    Seal();
    if (unnamed) {
        LinkIntoPlace();
        close(unnamedFd);
        unnamedFd = -1;
        return;
    }
    if (rename(temporaryPath.c_str(), path.c_str()) != 0) FailWithErrno(name, errno);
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
