#include "stop_request.h"

#include <csignal>

namespace record {

namespace {
volatile std::sig_atomic_t stopSignalled = 0;
void OnStopSignal(int) { stopSignalled = 1; }
}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal);
    // A reader that goes away (ffmpeg ending early) shows as a write error
    // with a message, rather than killing the process.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignalled() { return stopSignalled != 0; }

}  // namespace record
