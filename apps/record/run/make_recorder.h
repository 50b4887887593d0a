// The recorder the options ask for, with its output opened (so that an
// unwritable place fails before the show is played).
#pragma once

#include <memory>

#include "command_line/options.h"
#include "frame_recorder.h"

namespace record {

std::unique_ptr<FrameRecorder> MakeRecorder(const RecordOptions& options);

}  // namespace record
