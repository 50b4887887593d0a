#include "pages/page_line.h"

#include "text/sparkle_text.h"

void DrawPageLine(const PageLine& line, bool selectFont) {
    if (selectFont) SelectRomFont(line.font == Rom8x8 ? kRomFont8x8Selector : kRomFont8x16Selector);
    if (line.font == Rom8x8) {
        DrawSparkleText8x8(line.x, line.y, line.text);
    } else {
        DrawSparkleText8x16(line.x, line.y, line.text);
    }
}

void DrawPageLines(const PageLine* lines, uint8_t count) {
    for (uint8_t i = 0; i < count; ++i) DrawPageLine(lines[i], i == 0 || lines[i].font != lines[i - 1].font);
}
