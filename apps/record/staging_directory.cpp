#include "staging_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "output_file.h"

namespace record {

namespace {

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

}  // namespace

StagingDirectory::StagingDirectory(std::string target, bool create)
    : directory(std::move(target)), createDirectory(create) {
    std::string place;
    if (createDirectory) {
        if (IsDirectory(directory)) createDirectory = false;
        else if (access(directory.c_str(), F_OK) == 0) FailWithErrno(directory, ENOTDIR);
    }
    if (createDirectory) {
        // mkdtemp beside the new directory: renamed to it at the end.
        place = ParentOf(directory) + "/." + BaseNameOf(directory) + ".XXXXXX";
    } else {
        if (!IsDirectory(directory)) FailWithErrno(directory, access(directory.c_str(), F_OK) == 0 ? ENOTDIR : ENOENT);
        place = directory + "/.zinthos-record.XXXXXX";
    }
    std::vector<char> name(place.begin(), place.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) FailWithErrno(directory, errno);
    staging = name.data();
}

StagingDirectory::~StagingDirectory() {
    if (committed) return;
    for (const std::string& file : names) unlink((staging + "/" + file).c_str());
    rmdir(staging.c_str());
}

std::string StagingDirectory::PathFor(const std::string& name) {
    names.push_back(name);
    return staging + "/" + name;
}

void StagingDirectory::Commit() {
    if (createDirectory) {
        // mkdtemp made it private; the new directory gets the usual mode.
        if (chmod(staging.c_str(), NewDirectoryMode()) != 0 || rename(staging.c_str(), directory.c_str()) != 0) {
            FailWithErrno(directory, errno);
        }
    } else {
        for (const std::string& file : names) {
            if (rename((staging + "/" + file).c_str(), FinalPathOf(file).c_str()) != 0) {
                FailWithErrno(FinalPathOf(file), errno);
            }
        }
        rmdir(staging.c_str());
    }
    committed = true;
}

}  // namespace record
