// The video and WebP writers are a module of their own, loaded only when
// one of their formats is asked for: they need the FFmpeg libraries and
// libwebp, well over a hundred shared libraries whose loading (and peak
// memory) the other formats should not pay for.
//
// What crosses between the program and the module is one C-linkage
// function. Both sides are C++ from the same build and share the C++
// runtime, so it takes and gives the program's own types; the version
// check keeps a module of another build from being handed them.
#pragma once

#include <string>

#include "command_line/options.h"
#include "frame_recorder.h"
#include "output/output_file.h"

namespace record {

// Changes whenever what crosses here changes shape: RecordOptions,
// FrameRecorder, OutputFile, the function below.
constexpr int kVideoModuleInterface = 1;

// The module's file name, and the name of its one function.
constexpr const char* kVideoModuleFile = "zinthos-record-video.so";
constexpr const char* kVideoModuleEntry = "zinthos_record_open_video";

}  // namespace record

// The writer for `options->format` (a video format or WebP) into `file`,
// which it takes over whatever happens. `interfaceVersion` and
// `programVersion` (kVideoModuleInterface, kZinthosVersion) must be the
// module's own. On a mismatch or any failure: null, with `*error` set.
// Nothing throws out of it.
extern "C" using ZinthosOpenVideo =
    record::FrameRecorder * (int interfaceVersion, const char* programVersion, const record::RecordOptions* options,
                             record::OutputFile* file, std::string* error);
extern "C" ZinthosOpenVideo zinthos_record_open_video;
