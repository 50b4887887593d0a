// The picture mode and screen a terminal gets from what it answered and
// reported: the one choice for a local terminal, a door's caller and a
// telnet caller.
#pragma once

#include <optional>

#include "pictures/picture_room.h"
#include "terminal/picture_mode.h"
#include "terminal/terminal_replies.h"

namespace term {

// A board's caller is a BBS screen until NAWS says otherwise.
constexpr TerminalSize kBoardScreen{80, 24, 0, 0};

// The mode its replies earn, unless one is forced.
ModeChoice ChoiceFor(const TerminalReplies& replies, const TerminalHints& hints, std::optional<PictureMode> forced);
// The room its window (the kernel's size or NAWS) and its replies give.
PictureRoom RoomFor(TerminalSize window, const TerminalReplies& replies);

}  // namespace term
