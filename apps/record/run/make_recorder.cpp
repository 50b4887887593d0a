#include "run/make_recorder.h"

#include <sys/stat.h>

#include "gif/gif_writer.h"
#include "machine_time.h"
#include "output/output_file.h"
#include "output/output_target.h"
#include "png/png_frame_names.h"
#include "png/png_frames_writer.h"
#include "png/screenshot_writer.h"
#include "raw_stream/raw_stream_writer.h"
#include "video_module/video_module_loader.h"

namespace record {

namespace {

std::unique_ptr<ByteSink> OpenOutput(const std::string& output) {
    if (output == "-") return std::make_unique<StandardOutput>();
    return OpenOutputFile(output);
}

bool NamesADirectory(const std::string& output) {
    struct stat status;
    return output.back() == '/' || (stat(output.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) ||
           !HasFrameNumberField(output);
}

}  // namespace

std::unique_ptr<FrameRecorder> MakeRecorder(const RecordOptions& options) {
    const int across = options.scaleAcross;
    const int down = options.scaleDown;
    switch (options.format) {
    case OutputFormat::Gif: return std::make_unique<GifWriter>(OpenOutput(options.output), across, down);
    case OutputFormat::RawRgb: return std::make_unique<RawStreamWriter>(OpenOutput(options.output), across, down);
    case OutputFormat::Screenshot:
        return std::make_unique<ScreenshotWriter>(OpenOutputFile(options.output), *options.atMs * kNsPerMs, across,
                                                  down);
    case OutputFormat::PngFrames: {
        return std::make_unique<PngFramesWriter>(FrameNamesFor(options.output, NamesADirectory(options.output)),
                                                 across, down, options.changedFramesOnly);
    }
    case OutputFormat::Mp4:
    case OutputFormat::Matroska:
    case OutputFormat::WebM:
    case OutputFormat::WebP: return OpenVideoRecorder(options);
    }
    return nullptr;
}

}  // namespace record
