// Where the recorder's bytes go: a file that appears whole or not at all,
// a device or a pipe written as the bytes come, or standard output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace record {

// A stream of bytes with a name for messages. Write and Commit throw
// std::runtime_error naming the output and the cause.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const void* data, size_t size) = 0;
    virtual const std::string& Name() const = 0;
    // All has been written: put it in place.
    virtual void Commit() = 0;
};

// A named output, which can be made complete on the disk before another
// output is put in place.
class OutputFile : public ByteSink {
public:
    // Everything is written out: after it only putting the file in place
    // is left, which a full disk cannot stop.
    virtual void Seal() = 0;
};

// A new version of `path`, written into a file of its own in the same
// directory and put in place by Commit: readers see the old file or the
// whole new one, never a part. Where the file system allows, the file has
// no name until Commit links it in, so that even a kill (which no handler
// sees) leaves nothing behind; elsewhere it is a hidden temporary beside
// `path`, renamed over it. Without Commit (an error, an interruption)
// `path` is left as it was. The file gets the permissions the user's umask
// gives a new file.
class AtomicFile : public OutputFile {
public:
    // `name` is for messages; `path` is where the file goes (a symbolic
    // link's final target). Throws when the file cannot be created.
    AtomicFile(std::string name, std::string path);
    explicit AtomicFile(const std::string& path) : AtomicFile(path, path) {}
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(const void* data, size_t size) override;
    const std::string& Name() const override { return name; }
    // Flushes, syncs to the disk and closes the stream.
    void Seal() override;
    // Seals (if not yet done) and puts the file in place.
    void Commit() override;

private:
    void OpenNamedTemporary();
    void LinkIntoPlace();

    std::string name;
    std::string path;
    std::string temporaryPath;  // the hidden name, while there is one
    std::FILE* file = nullptr;
    int unnamedFd = -1;  // the unnamed file, kept open from Seal to Commit
    bool unnamed = false;
    bool sealed = false;
};

// Standard output, for a pipe into another program. Errors (a closed
// pipe, a full disk) throw like a file's.
class StandardOutput : public ByteSink {
public:
    StandardOutput();
    void Write(const void* data, size_t size) override;
    const std::string& Name() const override { return name; }
    void Commit() override;  // flushes

private:
    std::string name = "standard output";
};

// "path: cause" for errno `error`.
[[noreturn]] void FailWithErrno(const std::string& path, int error);

}  // namespace record
