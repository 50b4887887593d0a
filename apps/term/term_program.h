// zinthos-term's three ways of running: the show in this terminal, a
// door on a board's line, a telnet server for callers.
#pragma once

#include "options.h"

namespace term {

// Exit status: 0 the show ended (or its line did), 1 failed, 2 nothing
// to play on (standard output no terminal, or a terminal without colour,
// and no --mode), 128 + the signal's number when SIGINT, SIGTERM, SIGHUP
// or SIGQUIT ended the show (the terminal given back first); the telnet
// server exits 0 when a signal stops it, as a service should.
int RunTermProgram(const TermOptions& options);

}  // namespace term
