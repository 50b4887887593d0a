// The window program from start to end: the desktop session, the show on
// its thread and the event loop that joins them.
#pragma once

#include <string>

#include "platform/emu/advert_data.h"

namespace window {

class TerminationSignals;

struct WindowOptions {
    bool fullScreen = false;  // open filling the screen, as after F11
    emu::AdvertData advert = emu::DefaultAdvertData();
    // The file `advert` was read from, played again from the start each
    // time it is saved; empty: none.
    std::string advertPath;
};

// Plays the show in a window; the program's exit code: the show's own
// when it ends, 0 when the window is closed, 128 + the signal number on
// SIGINT or SIGTERM, 1 when there is no display or SDL fails.
int RunWindowProgram(TerminationSignals& signals, const WindowOptions& options);

}  // namespace window
