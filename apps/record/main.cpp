// zinthos-record's entry point: reads the command line, makes the
// recording it asks for (run/record.h) and turns a failure into its
// message. Exit status: 0 done, 1 failed (nothing written), 2 a usage
// error, 128 + the signal's number when SIGINT, SIGTERM or SIGHUP stopped
// it (nothing written).
#include <cstdio>
#include <exception>
#include <iostream>

#include "command_line/options.h"
#include "run/record.h"

int main(int argc, char** argv) {
    record::CommandLine commandLine = record::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.options) return commandLine.exitStatus;
    try {
        return record::Record(*commandLine.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zinthos-record: %s\n", error.what());
        return record::kFailedExitStatus;
    }
}
