#include "output/staging_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "output/output_file.h"

namespace record {

namespace {

// mkdtemp's six random characters after the prefix.
constexpr size_t kRandomPart = 6;
// The file that marks a hidden directory as a recorder's staging
// directory; only marked ones are ever cleared away.
constexpr const char* kMarker = ".zinthos-record-staging";
constexpr const char* kInPlacePrefix = ".zinthos-record.";

std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The mode a new directory gets under the user's umask.
mode_t NewDirectoryMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0777 & ~mask;
}

bool IsStagingName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + kRandomPart && name.compare(0, prefix.size(), prefix) == 0;
}

// Removes a staging directory left by a recorder that was killed: one that
// carries the marker and that no living process holds locked. Only its
// files go; anything else in it keeps it there.
void ClearIfAbandoned(int placeFd, const std::string& name) {
    int fd = openat(placeFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat marker;
    if (fstatat(fd, kMarker, &marker, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(marker.st_mode) ||
        flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return;
    }
    int listFd = dup(fd);
    DIR* list = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!list && listFd >= 0) close(listFd);
    if (list) {
        while (dirent* entry = readdir(list)) {
            if (std::strcmp(entry->d_name, kMarker) != 0) unlinkat(fd, entry->d_name, 0);
        }
        closedir(list);
    }
    // The marker last: a clearing cut short leaves a directory still known as ours.
    unlinkat(fd, kMarker, 0);
    unlinkat(placeFd, name.c_str(), AT_REMOVEDIR);
    close(fd);
}

void ClearAbandoned(int placeFd, const std::string& prefix) {
    int listFd = dup(placeFd);
    DIR* list = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!list) {
        if (listFd >= 0) close(listFd);
        return;
    }
    std::vector<std::string> found;
    while (dirent* entry = readdir(list)) {
        if (IsStagingName(entry->d_name, prefix)) found.push_back(entry->d_name);
    }
    closedir(list);
    for (const std::string& name : found) ClearIfAbandoned(placeFd, name);
}

}  // namespace

StagingDirectory::StagingDirectory(std::string target, bool create)
    : directory(std::move(target)), createDirectory(create) {
    if (createDirectory) {
        if (IsDirectory(directory)) createDirectory = false;
        else if (access(directory.c_str(), F_OK) == 0) FailWithErrno(directory, ENOTDIR);
    }
    if (createDirectory) {
        // Beside the new directory: renamed to it at the end.
        Create(ParentOf(directory), "." + BaseNameOf(directory) + ".");
    } else {
        if (!IsDirectory(directory))
            FailWithErrno(directory, access(directory.c_str(), F_OK) == 0 ? ENOTDIR : ENOENT);
        Create(directory, kInPlacePrefix);
    }
}

void StagingDirectory::Create(const std::string& place, const std::string& prefix) {
    int placeFd = open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (placeFd < 0) FailWithErrno(directory, errno);
    // The place's lock keeps two recorders apart while one clears away what
    // killed ones left and makes its own: a new staging directory is never
    // seen unlocked.
    while (flock(placeFd, LOCK_EX) != 0 && errno == EINTR) {
    }
    ClearAbandoned(placeFd, prefix);
    std::string pattern = place + "/" + prefix + std::string(kRandomPart, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int error = 0;
    if (!mkdtemp(name.data())) {
        error = errno;
    } else {
        staging = name.data();
        lockFd = open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int marker = lockFd < 0 ? -1 : openat(lockFd, kMarker, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (marker < 0 || flock(lockFd, LOCK_EX | LOCK_NB) != 0) error = errno;
        if (marker >= 0) close(marker);
    }
    close(placeFd);  // and with it the place's lock
    if (error != 0) {
        if (!staging.empty()) {
            unlink((staging + "/" + kMarker).c_str());
            rmdir(staging.c_str());
        }
        if (lockFd >= 0) close(lockFd);
        lockFd = -1;
        FailWithErrno(directory, error);
    }
}

StagingDirectory::~StagingDirectory() {
    if (!committed) {
        for (const std::string& file : names) unlink((staging + "/" + file).c_str());
        unlink((staging + "/" + kMarker).c_str());
        rmdir(staging.c_str());
    }
    if (lockFd >= 0) close(lockFd);
}

std::string StagingDirectory::PathFor(const std::string& name) {
    names.push_back(name);
    return staging + "/" + name;
}

void StagingDirectory::Commit() {
    const std::string marker = staging + "/" + kMarker;
    if (createDirectory) {
        // mkdtemp made it private; the new directory gets the usual mode.
        if (unlink(marker.c_str()) != 0 || chmod(staging.c_str(), NewDirectoryMode()) != 0 ||
            rename(staging.c_str(), directory.c_str()) != 0) {
            FailWithErrno(directory, errno);
        }
    } else {
        for (const std::string& file : names) {
            if (rename((staging + "/" + file).c_str(), FinalPathOf(file).c_str()) != 0) {
                FailWithErrno(FinalPathOf(file), errno);
            }
        }
        unlink(marker.c_str());
        rmdir(staging.c_str());
    }
    committed = true;
}

}  // namespace record
