// The window program from start to end: the desktop session, the show on
// its thread and the event loop that joins them.
#pragma once

#include "platform/emu/advert_data.h"

namespace window {

class TerminationSignals;

// Plays the show in a window; the program's exit code: the show's own
// when it ends, 0 when the window is closed, 128 + the signal number on
// SIGINT or SIGTERM, 1 when there is no display or SDL fails. With
// `fullScreen` the window opens filling the screen, as after F11. The show
// plays `advert`.
int RunWindowProgram(TerminationSignals& signals, bool fullScreen, const emu::AdvertData& advert);

}  // namespace window
