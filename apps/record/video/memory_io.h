// A file in memory for libavformat: written, sought in and read back
// (MP4's fast start moves its index to the front in a second pass that
// rereads what it wrote), then handed to the recorder's output whole.
// Keeping it in memory lets the output be a device or a pipe, and keeps
// every write error at one place; the show's video is a few megabytes at
// most, the repeated frames being held rather than stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVDictionary;
struct AVFormatContext;
struct AVIOContext;

namespace record {

class MemoryIo {
public:
    MemoryIo();  // throws std::bad_alloc
    ~MemoryIo();
    MemoryIo(const MemoryIo&) = delete;
    MemoryIo& operator=(const MemoryIo&) = delete;

    // Makes `container` write here and read its own output back from here.
    void AttachTo(AVFormatContext* container);
    // What has been written, once the writer is flushed.
    const std::vector<uint8_t>& Bytes();

private:
    struct Reader;
    static int Write(void* self, uint8_t* bytes, int size);
    static int64_t Seek(void* self, int64_t offset, int whence);
    static int OpenForReading(AVFormatContext* container, AVIOContext** io, const char* url, int flags,
                              AVDictionary** options);
    static int CloseReading(AVFormatContext* container, AVIOContext* io);

    std::vector<uint8_t> bytes;
    size_t position = 0;
    AVIOContext* writer = nullptr;
};

}  // namespace record
