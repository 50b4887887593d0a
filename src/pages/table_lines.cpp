#include "pages/table_lines.h"

#include "text/sparkle_text.h"

void DrawTableLines(const AdvertTable& table, const AdvertLine* lines, uint8_t count) {
    if (count > kAdvertMostLines) count = kAdvertMostLines;
    uint8_t selected = 0xFF;  // no font yet
    for (const AdvertLine* line = lines; line < lines + count; ++line) {
        bool small = line->font == Rom8x8;
        if (line->font != selected) SelectRomFont(small ? kRomFont8x8Selector : kRomFont8x16Selector);
        selected = line->font;
        (small ? DrawSparkleText8x8 : DrawSparkleText8x16)(line->x, line->y, AdvertText(table, line->text));
    }
}
