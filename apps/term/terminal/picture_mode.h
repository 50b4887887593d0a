// The ways of drawing the picture, and which one a terminal gets.
#pragma once

#include <optional>
#include <string>

#include "terminal/terminal_replies.h"
#include "terminal/terminfo_entry.h"

namespace term {

enum class PictureMode {
    Sixel,       // DEC sixel graphics
    Kitty,       // the kitty graphics protocol, PNG
    Iterm,       // iTerm2 inline images, PNG
    TrueColour,  // UTF-8 half blocks, 24-bit colour
    Palette256,  // UTF-8 half blocks, xterm's 256 colours
    Ansi16,      // code page 437 half blocks, 16 colours (BBS clients)
};

// The names --mode takes, and their modes.
std::optional<PictureMode> ModeNamed(const std::string& name);
const char* NameOf(PictureMode mode);
extern const char kModeNames[];  // for the help text

// What the terminal's side says besides its replies: the environment for
// the local terminal, the terminal type a telnet caller reports.
struct TerminalHints {
    std::string term;         // TERM, or the telnet terminal type
    std::string colorTerm;    // COLORTERM
    std::string termProgram;  // TERM_PROGRAM
    bool overTelnet = false;  // a caller of the board
    // The local terminal's terminfo entry, where TERM names one.
    std::optional<TerminfoEntry> terminfo;
};

struct ModeChoice {
    PictureMode mode = PictureMode::Palette256;
    bool synchronisedOutput = false;
    bool iceColours = false;      // Ansi16: bright backgrounds
    bool codePage437 = false;     // the character modes' glyphs in code page 437, not UTF-8
    bool alternateScreen = true;  // the show on the terminal's alternate screen
    // Nothing the terminal can show: a local terminal that answered
    // nothing and whose entry has no colours (dumb, vt100).
    bool noColour = false;
};

// The best mode the terminal has said it can draw. A local terminal that
// answered nothing gets what its terminfo entry has (24-bit, 256 or 16
// colours; its alternate screen only where the entry has one), else a
// guess from its names: half blocks in 256 colours; a telnet caller (a
// BBS client) that answered nothing gets code page 437.
ModeChoice ChooseMode(const TerminalReplies& replies, const TerminalHints& hints);

// The choice with the mode a user asked for (--mode): code page 437 and
// the whole screen for `ansi`, UTF-8 and the alternate screen (where the
// entry has one) for the others.
ModeChoice ForceMode(ModeChoice choice, PictureMode mode, const TerminalHints& hints);

}  // namespace term
