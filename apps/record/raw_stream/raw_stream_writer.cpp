#include "raw_stream/raw_stream_writer.h"

#include <stdexcept>

#include "pictures/frame_picture.h"

namespace record {

RawStreamWriter::RawStreamWriter(std::unique_ptr<ByteSink> out, int across, int down)
    : sink(std::move(out)), scaleAcross(across), scaleDown(down) {}

bool RawStreamWriter::Take(const emu::Frame& frame) {
    if (!IsShowPicture(frame)) return true;
    // The buffer holds the frame before, scaled: a held picture is scaled once.
    if (buffer.empty() || frame.changed) {
        buffer.clear();
        AppendScaledRgb(frame, scaleAcross, scaleDown, buffer);
    }
    sink->Write(buffer.data(), buffer.size());
    ++frames;
    return true;
}

void RawStreamWriter::Finish(uint64_t) {
    if (frames == 0) throw std::runtime_error(sink->Name() + ": the show drew no picture to record");
}

void RawStreamWriter::Commit() { sink->Commit(); }

}  // namespace record
