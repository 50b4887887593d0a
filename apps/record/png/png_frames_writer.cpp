#include "png/png_frames_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "indexed_png.h"
#include "machine_time.h"
#include "output/output_file.h"
#include "pictures/frame_picture.h"
#include "png/png_bytes.h"

namespace record {

namespace {

constexpr const char* kCsvHeader = "file,frame,start_ms,duration_ms\n";

bool SamePicture(const host::IndexedImage& a, const host::IndexedImage& b) {
    return a.width == b.width && a.height == b.height && a.palette == b.palette && a.indices == b.indices;
}

}  // namespace

PngFramesWriter::PngFramesWriter(FrameNames frameNames, int across, int down, bool changed)
    : names(std::move(frameNames)),
      staging(names.directory, true),
      scaleAcross(across),
      scaleDown(down),
      changedOnly(changed),
      csv(kCsvHeader) {}

bool PngFramesWriter::Take(const emu::Frame& frame) {
    if (!IsShowPicture(frame)) return true;
    const uint64_t number = framesTaken++;
    // The picture of a frame that repeats the one before is the one made last.
    const bool repeats = previousEncoded && RepeatsPicture(frame, previousPalette);
    previousPalette = PaletteOf(frame);
    previousEncoded = false;
    if (changedOnly && written && (!frame.changed || SameColours(*written, frame))) return true;

    std::string file = FrameFileName(names.pattern, number);
    if (!repeats) {
        host::IndexedImage picture = Scaled(PictureOf(frame), scaleAcross, scaleDown);
        if (!SamePicture(picture, encodedPicture)) {
            encodedPng = EncodePng(picture, staging.FinalPathOf(file));
            encodedPicture = std::move(picture);
        }
    }
    previousEncoded = true;
    WriteFile(file, encodedPng);
    EndRow(frame.startNs);
    // Numbered by the frame's place in the show, so that skipped frames
    // leave gaps: the name tells the time.
    openRow = file + "," + std::to_string(number) + "," + Milliseconds(frame.startNs) + ",";
    openRowStartNs = frame.startNs;
    if (changedOnly) written = frame;
    return true;
}

void PngFramesWriter::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // In the staging directory, which is the recorder's own: 0666 lets the
    // umask decide the file's mode.
    const std::string path = staging.PathFor(name);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) FailWithErrno(staging.FinalPathOf(name), errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            int error = wrote < 0 ? errno : ENOSPC;
            close(fd);
            FailWithErrno(staging.FinalPathOf(name), error);
        }
        done += size_t(wrote);
    }
    if (close(fd) != 0) FailWithErrno(staging.FinalPathOf(name), errno);
}

void PngFramesWriter::EndRow(uint64_t untilNs) {
    if (openRow.empty()) return;
    csv += openRow + Milliseconds(untilNs - openRowStartNs) + "\n";
    openRow.clear();
}

void PngFramesWriter::Finish(uint64_t endNs) {
    if (framesTaken == 0) throw std::runtime_error(names.directory + ": the show drew no picture to record");
    EndRow(endNs);
    WriteFile(names.csvName, std::vector<uint8_t>(csv.begin(), csv.end()));
}

void PngFramesWriter::Commit() { staging.Commit(); }

}  // namespace record
