// zinthos-term's three ways of running: the show in this terminal, a
// door on a board's line, a telnet server for callers.
#pragma once

#include "options.h"

namespace term {

// Exit status: 0 the show ended (or the server was stopped), 1 failed.
int RunTermProgram(const TermOptions& options);

}  // namespace term
