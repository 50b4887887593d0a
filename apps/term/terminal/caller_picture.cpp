#include "terminal/caller_picture.h"

namespace term {

ModeChoice ChoiceFor(const TerminalReplies& replies, const TerminalHints& hints, std::optional<PictureMode> forced) {
    ModeChoice choice = ChooseMode(replies, hints);
    if (forced) {
        choice.mode = *forced;
        choice.iceColours = choice.iceColours && *forced == PictureMode::Ansi16;
    }
    return choice;
}

TerminalSize SizeFor(TerminalSize size, const TerminalReplies& replies) {
    if (replies.cellWidth > 0) {
        size.cellWidth = replies.cellWidth;
        size.cellHeight = replies.cellHeight;
    } else if (replies.areaWidth > 0 && size.columns > 0 && size.rows > 0) {
        size.cellWidth = replies.areaWidth / size.columns;
        size.cellHeight = replies.areaHeight / size.rows;
    }
    return size;
}

}  // namespace term
