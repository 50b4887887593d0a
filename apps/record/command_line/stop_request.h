// Ctrl-C or a termination signal while recording: the run stops at the
// next frame and the half-written output is removed, instead of the
// process dying with a temporary file left behind.
#pragma once

namespace record {

void CatchStopSignals();
bool StopSignalled();
// What a shell expects of a program a signal ended: 128 + the signal's
// number (130 for SIGINT, 143 for SIGTERM), for the first one caught.
int StoppedExitStatus();

}  // namespace record
