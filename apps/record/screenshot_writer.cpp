#include "screenshot_writer.h"

#include <stdexcept>

#include "frame_picture.h"
#include "indexed_png.h"
#include "machine_time.h"

namespace record {

ScreenshotWriter::ScreenshotWriter(std::unique_ptr<AtomicFile> out, uint64_t at, int across, int down)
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
        throw std::runtime_error(file->Name() + ": the show ended at " + Milliseconds(endNs) +
                                 " ms, before --at " + Milliseconds(atNs) + " ms");
    }
    host::WriteIndexedPng(file->Stream(), file->Name(), Scaled(PictureOf(*onScreen), scaleAcross, scaleDown));
}

void ScreenshotWriter::Commit() { file->Commit(); }

}  // namespace record
