// zinthos: the ZINTHOS BBS advertisement in a desktop window, on the
// emulated PC in real time. Reads no files but the --advert FILE it is
// given, again each time it is saved; standard output carries only
// --help and --version.
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "advert_option.h"
#include "termination_signals.h"
#include "window_program.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kDescription =
    "Plays the ZINTHOS BBS advertisement in a window, as a DOS PC with a VGA card\n"
    "showed it. A key typed during the show ends it after its exit prompt;\n"
    "F11 switches to full screen and back.";

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{kDescription, "zinthos"};
    app.set_version_flag("--version", std::string("zinthos ") + ZINTHOS_VERSION);
    window::WindowOptions options;
    // A flag and nothing more: no --fullscreen=VALUE.
    app.add_flag("--fullscreen", options.fullScreen, "Start in full screen")->disable_flag_override();
    app.add_option("--advert", options.advertPath,
                   "Play this advert file (TOML: texts, places, times, colours) instead of the show as it comes, "
                   "and again from the start each time it is saved")
        ->type_name("FILE");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here too, with 0 and their text on
        // standard output; everything else is a usage error.
        return app.exit(error, std::cout, std::cerr) == 0 ? 0 : kUsageError;
    }

    // A faulty advert is a usage error: each fault is printed, no window opens.
    if (!options.advertPath.empty()) {
        std::optional<emu::AdvertData> read = advert::LoadAdvertOption(options.advertPath, std::cerr);
        if (!read) return kUsageError;
        options.advert = *read;
    }

    // Before any thread starts, so that every thread inherits the mask.
    window::BlockTerminationSignals();
    static window::TerminationSignals signals;
    return window::RunWindowProgram(signals, options);
}
