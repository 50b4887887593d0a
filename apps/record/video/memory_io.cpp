/*
 * Backs libavformat's I/O callbacks with one growing byte vector. The writing context fills it
 * through Write and Seek, while a context opened for reading walks the same vector with a position
 * of its own. Both contexts buffer, so the writer is flushed before its bytes are read or handed
 * out.
 */
#include "video/memory_io.h"

#include <algorithm>
#include <cstring>
#include <new>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace record {

namespace {

// The muxer's writes come in pieces of this size.
constexpr int kBufferBytes = 1 << 16;

// With 100 bytes and the position at 40, an offset of -10 gives 30 from SEEK_CUR and 90 from
// SEEK_END. Both Seek callbacks refuse a negative result.
int64_t Moved(int64_t offset, int whence, size_t position, size_t size) {
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: return offset;
    case SEEK_CUR: return int64_t(position) + offset;
    case SEEK_END: return int64_t(size) + offset;
    default: return -1;
    }
}

}  // namespace

// A second look at the bytes, for reading.
struct MemoryIo::Reader {
    // Points to the vector, not its data, so a write that reallocates the bytes leaves an open
    // reader valid.
    const std::vector<uint8_t>* bytes;
    size_t position = 0;

    static int Read(void* self, uint8_t* out, int size) {
        auto* reader = static_cast<Reader*>(self);
        // A seek may go past the end: at position 120 of 100 bytes, min keeps the unsigned
        // subtraction at 0 instead of wrapping.
        const size_t left = reader->bytes->size() - std::min(reader->position, reader->bytes->size());
        const size_t taken = std::min(left, size_t(size));
        if (taken == 0) return AVERROR_EOF;
        std::memcpy(out, reader->bytes->data() + reader->position, taken);
        reader->position += taken;
        return int(taken);
    }
    static int64_t Seek(void* self, int64_t offset, int whence) {
        auto* reader = static_cast<Reader*>(self);
        if (whence == AVSEEK_SIZE) return int64_t(reader->bytes->size());
        int64_t at = Moved(offset, whence, reader->position, reader->bytes->size());
        if (at < 0) return AVERROR(EINVAL);
        reader->position = size_t(at);
        return at;
    }
};

MemoryIo::MemoryIo() {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferBytes));
    if (buffer) writer = avio_alloc_context(buffer, kBufferBytes, 1, this, nullptr, Write, Seek);
    if (!writer) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    writer->seekable = AVIO_SEEKABLE_NORMAL;
}

MemoryIo::~MemoryIo() {
    // Freed through the context, since libavformat may have replaced the buffer it was given;
    // avio_context_free leaves the buffer alone.
    if (writer) av_freep(&writer->buffer);
    avio_context_free(&writer);
}

void MemoryIo::AttachTo(AVFormatContext* container) {
    container->pb = writer;
    // OpenForReading gets back to this object through opaque, so it must outlive the container's
    // I/O.
    container->opaque = this;
    container->io_open = OpenForReading;
    container->io_close2 = CloseReading;
}

const std::vector<uint8_t>& MemoryIo::Bytes() {
    avio_flush(writer);
    return bytes;
}

int MemoryIo::Write(void* self, uint8_t* data, int size) {
    auto* memory = static_cast<MemoryIo*>(self);
    try {
        const size_t end = memory->position + size_t(size);
        // Grows only past the end: 20 bytes at 90 of 100 make 110, while 8 bytes at 40 overwrite
        // in place and keep the tail.
        if (end > memory->bytes.size()) memory->bytes.resize(end);
    } catch (const std::bad_alloc&) {
        // The caller is C code, which an exception must not cross.
        return AVERROR(ENOMEM);
    }
    std::memcpy(memory->bytes.data() + memory->position, data, size_t(size));
    memory->position += size_t(size);
    return size;
}

int64_t MemoryIo::Seek(void* self, int64_t offset, int whence) {
    auto* memory = static_cast<MemoryIo*>(self);
    if (whence == AVSEEK_SIZE) return int64_t(memory->bytes.size());
    int64_t at = Moved(offset, whence, memory->position, memory->bytes.size());
    if (at < 0) return AVERROR(EINVAL);
    memory->position = size_t(at);
    return at;
}

int MemoryIo::OpenForReading(AVFormatContext* container, AVIOContext** io, const char*, int flags, AVDictionary**) {
    if (flags & AVIO_FLAG_WRITE) return AVERROR(EINVAL);  // the muxer writes one file only
    auto* memory = static_cast<MemoryIo*>(container->opaque);
    avio_flush(memory->writer);
    auto* reader = new (std::nothrow) Reader{&memory->bytes};
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferBytes));
    *io = reader && buffer ? avio_alloc_context(buffer, kBufferBytes, 0, reader, Reader::Read, nullptr, Reader::Seek)
                           : nullptr;
    if (!*io) {
        av_free(buffer);
        delete reader;
        return AVERROR(ENOMEM);
    }
    return 0;
}

int MemoryIo::CloseReading(AVFormatContext*, AVIOContext* io) {
    // The Reader is reachable only through the context, so it goes first.
    delete static_cast<Reader*>(io->opaque);
    av_freep(&io->buffer);
    avio_context_free(&io);
    return 0;
}

}  // namespace record
