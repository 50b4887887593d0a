#include "make_recorder.h"

#include <sys/stat.h>

#include "gif_writer.h"
#include "machine_time.h"
#include "output_file.h"
#include "png_frame_names.h"
#include "png_frames_writer.h"
#include "raw_stream_writer.h"
#include "screenshot_writer.h"
#include "video_format.h"
#include "video_writer.h"
#include "webp_writer.h"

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
        case OutputFormat::Gif:
            return std::make_unique<GifWriter>(OpenOutput(options.output), across, down);
        case OutputFormat::RawRgb:
            return std::make_unique<RawStreamWriter>(OpenOutput(options.output), across, down);
        case OutputFormat::Screenshot:
            return std::make_unique<ScreenshotWriter>(OpenOutputFile(options.output),
                                                      *options.atMs * kNsPerMs, across, down);
        case OutputFormat::PngFrames: {
            return std::make_unique<PngFramesWriter>(FrameNamesFor(options.output, NamesADirectory(options.output)),
                                                     across, down, options.changedFramesOnly);
        }
        case OutputFormat::Mp4:
        case OutputFormat::Matroska:
        case OutputFormat::WebM: {
            VideoSettings video;
            video.coding = &CodingFor(options.format, options.lossless);
            video.crf = options.crf.value_or(video.coding->defaultCrf);
            video.fps = options.fps;
            video.scaleAcross = across;
            video.scaleDown = down;
            return std::make_unique<VideoWriter>(OpenOutputFile(options.output), video);
        }
        case OutputFormat::WebP:
            return std::make_unique<WebPWriter>(OpenOutputFile(options.output), across, down,
                                                options.webpQuality);
    }
    return nullptr;
}

}  // namespace record
