// The program's side of the video module (video_module.h): found at one
// fixed place relative to the running program, never through the
// environment or the current directory, and loaded only when a video or
// WebP format is written.
#pragma once

#include <memory>
#include <string>

#include "command_line/options.h"
#include "frame_recorder.h"

namespace record {

// Where the module is for this program: ZINTHOS_VIDEO_MODULE_DIR (set by
// the build, relative to the program's directory) under the directory of
// the running executable, as /proc/self/exe names it.
std::string VideoModulePath();

// Loads the module, then opens options.output and has the module make
// its writer (a video format or WebP). Throws std::runtime_error naming
// the format and the module's path when the module is missing or does
// not load, before anything is opened.
std::unique_ptr<FrameRecorder> OpenVideoRecorder(const RecordOptions& options);

}  // namespace record
