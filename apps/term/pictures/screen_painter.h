// Turns frames into what one terminal is sent, in the mode chosen for it:
// the screen set up at the start (alternate screen, hidden cursor), each
// changed frame, a full redraw after a resize, and the screen given back
// at the end.
#pragma once

#include <memory>
#include <string>

#include "pictures/cell_writer.h"
#include "pictures/picture_fit.h"
#include "platform/emu/frame.h"
#include "terminal/picture_mode.h"

namespace term {

class ScreenPainter {
public:
    // `graphicsLimit`: the largest sixel image the terminal draws.
    ScreenPainter(ModeChoice choice, TerminalSize size, PixelLimit graphicsLimit = {});

    void Begin(std::string& out) const;
    // Appends what draws `frame`; the whole screen after a resize.
    void Paint(const emu::Frame& frame, std::string& out);
    void Resize(TerminalSize size);
    // The next Paint assumes nothing of the cursor and colours: its bytes
    // follow the last picture whichever way that was sent (one painter's
    // pictures shared by many terminals).
    void ForgetTerminalState() { cells.ForgetCursorAndColours(); }
    // `pictureCutShort`: the last picture's bytes did not all go out.
    void End(std::string& out, bool pictureCutShort = false) const;

    const ModeChoice& Choice() const { return choice; }
    const TerminalSize& Size() const { return size; }

private:
    void PaintImage(const emu::Frame& frame, std::string& out);

    ModeChoice choice;
    TerminalSize size;
    PixelLimit graphicsLimit;
    bool characterMode;
    CellStyle style;
    CellWriter cells;
    bool clearFirst = true;
};

}  // namespace term
