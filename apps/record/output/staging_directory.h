// Files that appear together or not at all: they are written into a
// hidden directory beside their final place and moved there by Commit.
// Without Commit the hidden directory and all in it are removed.
//
// A kill, which no handler sees, leaves the hidden directory behind. Each
// one is marked as the recorder's and locked for as long as its process
// lives, so the next recording into the same place knows the ones whose
// process has gone and clears them away.
#pragma once

#include <string>
#include <vector>

namespace record {

class StagingDirectory {
public:
    // The files will go into `directory`. When `createDirectory` and the
    // directory is missing, it is made and appears at Commit (its parent
    // must exist); otherwise it must exist. Throws std::runtime_error.
    StagingDirectory(std::string directory, bool createDirectory);
    ~StagingDirectory();
    StagingDirectory(const StagingDirectory&) = delete;
    StagingDirectory& operator=(const StagingDirectory&) = delete;

    // Where to write the file `name` now; it moves into place at Commit.
    std::string PathFor(const std::string& name);
    // The file's final path, for messages.
    std::string FinalPathOf(const std::string& name) const { return directory + "/" + name; }
    void Commit();

private:
    void Create(const std::string& place, const std::string& prefix);

    std::string directory;
    bool createDirectory;
    std::string staging;
    int lockFd = -1;  // the staging directory, locked while this process lives
    std::vector<std::string> names;
    bool committed = false;
};

}  // namespace record
