// Sends a CellPicture to the terminal: only the cells that differ from
// what is on the screen, the cursor moved by position (never by line
// ends, which BBS clients wrap at the last column), colours set only when
// they change.
#pragma once

#include <string>

#include "pictures/half_blocks.h"

namespace term {

struct CellEncoding {
    Depth depth = Depth::TrueColour;
    // Code page 437 bytes instead of UTF-8, and the bottom right cell
    // never written (a BBS client scrolls when it is).
    bool codePage437 = false;
};

class CellWriter {
public:
    explicit CellWriter(CellEncoding encoding) : encoding(encoding) {}

    // Appends what turns the screen into `picture`. The first picture,
    // and the first after Forget, is drawn whole.
    void Append(const CellPicture& picture, std::string& out);
    // The screen's content is no longer known (cleared, resized).
    void Forget();
    // Keeps the cells but takes the cursor and colours as unknown: the
    // next picture's bytes then draw it on any terminal that shows the
    // last one, however its bytes came.
    void ForgetCursorAndColours();

private:
    void MoveTo(int column, int row, std::string& out);
    void SetColours(const StyledCell& cell, std::string& out);
    void AppendGlyph(Glyph glyph, std::string& out) const;

    CellEncoding encoding;
    CellPicture shown;  // what the screen shows; empty when unknown
    bool cursorKnown = false;
    int cursorColumn = 0;
    int cursorRow = 0;
    bool coloursKnown = false;
    StyledCell colours;  // the glyph is unused
};

}  // namespace term
