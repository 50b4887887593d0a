// The picture mode and screen a terminal gets from what it answered and
// reported: the one choice for a local terminal, a door's caller and a
// telnet caller.
#pragma once

#include <optional>

#include "pictures/picture_fit.h"
#include "terminal/picture_mode.h"
#include "terminal/terminal_replies.h"

namespace term {

// A board's caller is a BBS screen until NAWS says otherwise.
constexpr TerminalSize kBoardScreen{80, 24, 0, 0};

// The mode its replies earn, unless one is forced.
ModeChoice ChoiceFor(const TerminalReplies& replies, const TerminalHints& hints, std::optional<PictureMode> forced);
// The screen it said it has, with the cell size its replies give.
TerminalSize SizeFor(TerminalSize told, const TerminalReplies& replies);

}  // namespace term
