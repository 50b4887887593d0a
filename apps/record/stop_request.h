// Ctrl-C or a termination signal while recording: the run stops at the
// next frame and the half-written output is removed, instead of the
// process dying with a temporary file left behind.
#pragma once

namespace record {

void CatchStopSignals();
bool StopSignalled();

}  // namespace record
