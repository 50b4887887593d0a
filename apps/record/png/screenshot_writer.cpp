#include "png/screenshot_writer.h"

#include <stdexcept>

#include "machine_time.h"
#include "pictures/frame_picture.h"
#include "png/png_bytes.h"

namespace record {

ScreenshotWriter::ScreenshotWriter(std::unique_ptr<ByteSink> out, uint64_t at, int across, int down)
    : file(std::move(out)), atNs(at), scaleAcross(across), scaleDown(down) {}

bool ScreenshotWriter::Take(const emu::Frame& frame) {
    if (frame.startNs > atNs) {
        passed = true;
        return false;  // the frame on screen at atNs is known: the run can stop
    }
    // A frame that repeats the picture held is not copied again.
    if (!onScreen || !RepeatsPicture(frame, PaletteOf(*onScreen))) onScreen = frame;
    return true;
}

void ScreenshotWriter::Finish(uint64_t endNs) {
    if (!onScreen || (!passed && atNs >= endNs)) {
        throw std::runtime_error(file->Name() + ": the show ended at " + Milliseconds(endNs) + " ms, before --at " +
                                 Milliseconds(atNs) + " ms");
    }
    std::vector<uint8_t> png = EncodePng(Scaled(PictureOf(*onScreen), scaleAcross, scaleDown), file->Name());
    file->Write(png.data(), png.size());
}

void ScreenshotWriter::Commit() { file->Commit(); }

}  // namespace record
