/*
 * Carries a terminal's replies into the two choices a session needs, its drawing mode and its
 * picture room.
 */
#include "terminal/caller_picture.h"

namespace term {

ModeChoice ChoiceFor(const TerminalReplies& replies, const TerminalHints& hints, std::optional<PictureMode> forced) {
    ModeChoice choice = ChooseMode(replies, hints);
    // The automatic choice is made even when a mode is forced, since ForceMode keeps its
    // synchronisedOutput and, for ansi, its iceColours.
    if (forced) choice = ForceMode(choice, *forced, hints);
    return choice;
}

PictureRoom RoomFor(TerminalSize window, const TerminalReplies& replies) {
    PixelReports pixels;
    pixels.window = window;
    pixels.repliedCellWidth = replies.cellWidth;
    pixels.repliedCellHeight = replies.cellHeight;
    pixels.repliedAreaWidth = replies.areaWidth;
    pixels.repliedAreaHeight = replies.areaHeight;
    pixels.repliedGraphicsLimit = {replies.graphicsWidth, replies.graphicsHeight};
    return ChoosePictureRoom(pixels);
}

}  // namespace term
