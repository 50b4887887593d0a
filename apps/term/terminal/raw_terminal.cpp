/*
 * Holds a terminal in raw mode for the life of a RawTerminal and reads window sizes from the
 * kernel; saved stays empty if no settings could be read, and the destructor then changes nothing.
 */
#include "terminal/raw_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace term {

RawTerminal::RawTerminal(int fd) : fd(fd) {
    termios settings;
    if (!isatty(fd) || tcgetattr(fd, &settings) != 0) return;
    saved = settings;
    settings.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
    // Without ICRNL, Enter arrives as a carriage return.
    settings.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &settings);
}

RawTerminal::~RawTerminal() {
    if (saved) tcsetattr(fd, TCSADRAIN, &*saved);
}

std::optional<TerminalSize> SizeOf(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
    TerminalSize terminal;
    terminal.columns = size.ws_col;
    terminal.rows = size.ws_row;
    if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
        // Whole pixels: 1283 across 80 columns give 16.
        terminal.cellWidth = size.ws_xpixel / size.ws_col;
        terminal.cellHeight = size.ws_ypixel / size.ws_row;
    }
    return terminal;
}

}  // namespace term
