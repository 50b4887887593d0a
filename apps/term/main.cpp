// zinthos-term: the show in real time in this terminal, as a BBS door,
// or served to callers over telnet. Exit status: 0 done, 1 failed, 2 a
// usage error, a faulty advert file or nothing to play on, 128 + the
// signal's number when a signal ended it (term_program.h).
#include <iostream>
#include <optional>

#include "advert_option.h"
#include "options.h"
#include "signal_watch.h"
#include "term_program.h"

int main(int argc, char** argv) {
    term::BlockSignals();
    term::CommandLine line = term::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!line.options) return line.exitStatus;
    // Before any terminal or socket is touched: a faulty advert is a usage
    // error, each fault printed with its place.
    if (!line.options->advertPath.empty()) {
        std::optional<emu::AdvertData> advert = advert::LoadAdvertOption(line.options->advertPath, std::cerr);
        if (!advert) return 2;
        line.options->advert = *advert;
    }
    return term::RunTermProgram(*line.options);
}
