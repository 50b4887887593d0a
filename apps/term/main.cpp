// zinthos-term: the show in real time in this terminal, as a BBS door,
// or served to callers over telnet. Exit status: 0 done, 1 failed, 2 a
// usage error.
#include <iostream>

#include "options.h"
#include "signal_watch.h"
#include "term_program.h"

int main(int argc, char** argv) {
    term::BlockSignals();
    term::CommandLine line = term::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!line.options) return line.exitStatus;
    return term::RunTermProgram(*line.options);
}
