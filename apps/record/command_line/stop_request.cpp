#include "command_line/stop_request.h"

#include <csignal>

namespace record {

namespace {
constexpr int kSignalledExitBase = 128;
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int signal) {
    if (stopSignal == 0) stopSignal = signal;
}
}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal);
    // A reader that goes away (ffmpeg ending early) shows as a write error
    // with a message, rather than killing the process.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignalled() { return stopSignal != 0; }

int StoppedExitStatus() { return kSignalledExitBase + stopSignal; }

}  // namespace record
