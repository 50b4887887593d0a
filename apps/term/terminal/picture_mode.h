// The ways of drawing the picture, and which one a terminal gets.
#pragma once

#include <optional>
#include <string>

#include "terminal/terminal_replies.h"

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
};

struct ModeChoice {
    PictureMode mode = PictureMode::Palette256;
    bool synchronisedOutput = false;
    bool iceColours = false;  // Ansi16: bright backgrounds
};

// The best mode the terminal has said it can draw, else a guess from
// its names: half blocks in 256 colours for a local terminal, code page
// 437 for a telnet caller (a BBS client) that answered nothing.
ModeChoice ChooseMode(const TerminalReplies& replies, const TerminalHints& hints);

}  // namespace term
