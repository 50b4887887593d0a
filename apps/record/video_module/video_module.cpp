// The video module's one entry point (video_module.h): the writers of
// the video formats and WebP, built with the FFmpeg libraries and libwebp.
#include "video_module/video_module.h"

#include <cstring>
#include <exception>
#include <memory>

#include "version.h"
#include "video/video_format.h"
#include "video/video_writer.h"
#include "webp/webp_writer.h"

namespace {

// Null for a format that is neither WebP nor video; `file`, not moved from on that path, is then
// destroyed with the parameter.
std::unique_ptr<record::FrameRecorder> WriterFor(const record::RecordOptions& options,
                                                 std::unique_ptr<record::OutputFile> file) {
    if (options.format == record::OutputFormat::WebP) {
        return std::make_unique<record::WebPWriter>(std::move(file), options.scaleAcross, options.scaleDown,
                                                    options.webpQuality);
    }
    if (!record::IsVideo(options.format)) return nullptr;
    record::VideoSettings video;
    // Points into the constant table in video_format.cpp, so it stays valid for as long as the
    // module is loaded.
    video.coding = &record::CodingFor(options.format, options.lossless);
    // Without a CRF given, lossy MP4 gets 18 and lossy WebM 24; a lossless coding gives -1, which
    // the encoder ignores.
    video.crf = options.crf.value_or(video.coding->defaultCrf);
    video.fps = options.fps;
    video.scaleAcross = options.scaleAcross;
    video.scaleDown = options.scaleDown;
    return std::make_unique<record::VideoWriter>(std::move(file), video);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) record::FrameRecorder* zinthos_record_open_video(
    int interfaceVersion, const char* programVersion, const record::RecordOptions* options, record::OutputFile* file,
    std::string* error) {
    // Owned before the first check, because the caller has already released it: every return below
    // then either passes it on or destroys it.
    std::unique_ptr<record::OutputFile> owned(file);
    // `options` is not read until both match, since another build may lay it out differently.
    if (interfaceVersion != record::kVideoModuleInterface ||
        std::strcmp(programVersion, record::kZinthosVersion) != 0) {
        *error = std::string("the video module is from zinthos-record ") + record::kZinthosVersion + " (interface " +
                 std::to_string(record::kVideoModuleInterface) + "), not " + programVersion + " (interface " +
                 std::to_string(interfaceVersion) + ")";
        return nullptr;
    }
    try {
        std::unique_ptr<record::FrameRecorder> writer = WriterFor(*options, std::move(owned));
        // An unsupported format arrives as null, not as an exception, so the message is set here
        // and release() below returns null.
        if (!writer) *error = "the video module writes no such format";
        return writer.release();
    } catch (const std::exception& failure) {
        *error = failure.what();
        return nullptr;
    }
}
