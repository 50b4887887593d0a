#include "pages/table_lines.h"

void DrawTableLines(const AdvertTable& table, const AdvertLine* lines, uint8_t count) {
    if (count > kAdvertMostLines) count = kAdvertMostLines;
    for (uint8_t i = 0; i < count; ++i) {
        const AdvertLine& line = lines[i];
        PageLine page = {line.font, line.x, line.y, AdvertText(table, line.text)};
        DrawPageLine(page, i == 0 || line.font != lines[i - 1].font);
    }
}
