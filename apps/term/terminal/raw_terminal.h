// The local terminal in raw mode while the show plays: keys come one by
// one and unechoed. Ctrl-C and Ctrl-\ still raise their signals, which
// end the show in order. The settings found are put back when this is
// destroyed, whichever way the program ends.
#pragma once

#include <termios.h>

#include <optional>

#include "pictures/picture_fit.h"

namespace term {

class RawTerminal {
public:
    // Nothing happens for a descriptor that is not a terminal.
    explicit RawTerminal(int fd);
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

private:
    int fd;
    std::optional<termios> saved;
};

// The terminal's size in cells (and pixels, where it says), or nullopt
// for a descriptor that is not a terminal.
std::optional<TerminalSize> SizeOf(int fd);

}  // namespace term
