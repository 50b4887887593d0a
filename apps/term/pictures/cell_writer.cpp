/*
 * Turns a CellPicture into the bytes that bring the screen from the last picture to this one.
 * Append compares each cell with `shown`, and for a cell to be drawn calls MoveTo, SetColours and
 * AppendGlyph in that order. The recorded cursor and colours must match the terminal's own state,
 * since a sequence is left out whenever the record says it is not needed. So the output strings
 * must reach the terminal complete and in order, or Forget must be called.
 */
#include "pictures/cell_writer.h"

namespace term {

namespace {

// Ansi16 indices from 8 up are sent as the index less 8, with bold for a foreground or blink for a
// background.
constexpr int kBright = 8;

void AppendNumber(std::string& out, uint32_t value) { out.append(std::to_string(value)); }

void AppendRgb(std::string& out, const char* introducer, uint32_t rgb) {
    out.append(introducer);
    AppendNumber(out, RedOf(rgb));
    out.push_back(';');
    AppendNumber(out, GreenOf(rgb));
    out.push_back(';');
    AppendNumber(out, BlueOf(rgb));
}

}  // namespace

void CellWriter::Forget() {
    // An empty picture is 0x0, so the size test in Append fails for the next one and every cell is
    // drawn.
    shown = {};
    cursorKnown = false;
    coloursKnown = false;
}

void CellWriter::ForgetCursorAndColours() {
    cursorKnown = false;
    coloursKnown = false;
}

void CellWriter::MoveTo(int column, int row, std::string& out) {
    if (cursorKnown && cursorColumn == column && cursorRow == row) return;
    out.append("\x1b[");
    // Terminal positions count from 1: column 0, row 2 is sent as ESC[3;1H.
    AppendNumber(out, uint32_t(row + 1));
    out.push_back(';');
    AppendNumber(out, uint32_t(column + 1));
    out.push_back('H');
    cursorKnown = true;
    cursorColumn = column;
    cursorRow = row;
}

void CellWriter::SetColours(const StyledCell& cell, std::string& out) {
    // A space shows no foreground, but the one recorded must be the
    // terminal's: the first colours set name both.
    bool foregroundMatters = cell.glyph != Glyph::Space || !coloursKnown;
    bool newForeground = foregroundMatters && (!coloursKnown || colours.foreground != cell.foreground);
    bool newBackground = !coloursKnown || colours.background != cell.background;
    if (!newForeground && !newBackground) return;
    StyledCell wanted = cell;
    // Records the foreground the terminal still has, not the space's unused one; otherwise a later
    // glyph could be drawn in a stale colour, and wasBold would be wrong.
    if (!foregroundMatters && coloursKnown) wanted.foreground = colours.foreground;

    switch (encoding.depth) {
    case Depth::TrueColour:
    case Depth::Palette256: {
        const char* fg = encoding.depth == Depth::TrueColour ? "38;2;" : "38;5;";
        const char* bg = encoding.depth == Depth::TrueColour ? "48;2;" : "48;5;";
        // Both colours share one sequence, a semicolon between them: 0xFF8000 on black in 24-bit
        // colour is ESC[38;2;255;128;0;48;2;0;0;0m.
        out.append("\x1b[");
        if (newForeground) {
            if (encoding.depth == Depth::TrueColour) AppendRgb(out, fg, wanted.foreground);
            else {
                out.append(fg);
                AppendNumber(out, wanted.foreground);
            }
            if (newBackground) out.push_back(';');
        }
        if (newBackground) {
            if (encoding.depth == Depth::TrueColour) AppendRgb(out, bg, wanted.background);
            else {
                out.append(bg);
                AppendNumber(out, wanted.background);
            }
        }
        out.push_back('m');
        break;
    }
    case Depth::Ansi16: {
        // ANSI.SYS knows no "bold off" or "blink off": a change of either
        // starts from SGR 0 and names both colours.
        bool bold = wanted.foreground >= kBright, blink = wanted.background >= kBright;
        bool wasBold = coloursKnown && colours.foreground >= kBright;
        bool wasBlink = coloursKnown && colours.background >= kBright;
        out.append("\x1b[");
        // From 7 on 1 to 12 on 1, bold changes: ESC[0;1;34;41m. From there to 9 on 1 bold stays,
        // so ESC[31m is enough.
        if (!coloursKnown || bold != wasBold || blink != wasBlink) {
            out.append("0;");
            if (bold) out.append("1;");
            if (blink) out.append("5;");
            // SGR 0 has reset both colours, so both are sent again even if only one changed.
            newForeground = newBackground = true;
        }
        if (newForeground) {
            AppendNumber(out, 30 + wanted.foreground % kBright);
            if (newBackground) out.push_back(';');
        }
        if (newBackground) AppendNumber(out, 40 + wanted.background % kBright);
        out.push_back('m');
        break;
    }
    }
    colours = wanted;
    coloursKnown = true;
}

void CellWriter::AppendGlyph(Glyph glyph, std::string& out) const {
    if (encoding.codePage437) {
        // Both tables are indexed by Glyph's value, so their order must follow the enum.
        static const char kCp437[] = {' ', '\xDF', '\xDC', '\xDB'};
        out.push_back(kCp437[int(glyph)]);
        return;
    }
    static const char* const kUtf8[] = {" ", "\u2580", "\u2584", "\u2588"};
    out.append(kUtf8[int(glyph)]);
}

void CellWriter::Append(const CellPicture& picture, std::string& out) {
    bool whole = shown.columns != picture.columns || shown.rows != picture.rows;
    for (int row = 0; row < picture.rows; ++row) {
        for (int column = 0; column < picture.columns; ++column) {
            bool lastCell = row == picture.rows - 1 && column == picture.columns - 1;
            if (lastCell && encoding.codePage437) continue;
            const StyledCell& cell = picture.At(column, row);
            // `whole` is tested first because shown.At would read outside its cells when the sizes
            // differ.
            if (!whole && cell == shown.At(column, row)) continue;
            MoveTo(column, row, out);
            SetColours(cell, out);
            AppendGlyph(cell.glyph, out);
            // At the last column terminals differ on where the cursor
            // goes (some wrap at once, some wait): no longer known.
            if (column == picture.columns - 1) cursorKnown = false;
            else ++cursorColumn;
        }
    }
    shown = picture;
}

}  // namespace term
