// A recording from start to end: the machine and the keys the options
// ask for, the show played into the writer they choose (and the
// timeline), and the outputs put in place only when all is written.
#pragma once

#include "command_line/options.h"

namespace record {

// The exit status of a recording that failed; nothing was written.
constexpr int kFailedExitStatus = 1;

// Records the show as `options` say. Returns the exit status: 0 when the
// outputs are in place, kUsageError when the advert file has faults
// (each printed as FILE:LINE:COL, nothing opened), kFailedExitStatus when
// the show did not end, or
// StoppedExitStatus() after a stop signal (nothing written). Throws
// std::exception on any other failure, with nothing put in place.
int Record(const RecordOptions& options);

}  // namespace record
