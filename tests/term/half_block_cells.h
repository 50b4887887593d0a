// Reading a half-block picture back from a terminal's cells: the two dots
// each cell shows, held against the emulator's frame pixel under each
// dot's centre.
#pragma once

#include <cstdint>
#include <optional>

#include "nearest_pixel.h"
#include "pictures/picture_fit.h"
#include "platform/emu/frame.h"
#include "screen_decoding.h"

namespace termtest {

// The two dots a cell shows, read from libvterm's cell: the glyph says
// which colour is above and which below.
struct Dots {
    uint32_t top;
    uint32_t bottom;
};

template <typename Foreground, typename Background>
std::optional<Dots> DotsOf(const ScreenCell& cell, Foreground fg, Background bg) {
    switch (cell.character) {
    case 0x2580: return Dots{fg(cell), bg(cell)};
    case 0x2584: return Dots{bg(cell), fg(cell)};
    case 0x2588: return Dots{fg(cell), fg(cell)};
    case ' ': return Dots{bg(cell), bg(cell)};
    default: return std::nullopt;
    }
}

// Calls `check(cell, wantTop, wantBottom, column, row)` for each cell of
// the picture a terminal of `size` shows on `screen`, the wanted dots as
// 0xRRGGBB; the bottom right cell is left out with `skipLastCell` (a code
// page 437 terminal, which would scroll there). Returns the cells checked.
template <typename Check>
int ForEachPictureCell(const emu::Frame& frame, const term::TerminalSize& size, const VirtualTerminal& screen,
                       bool skipLastCell, Check check) {
    term::Area area = term::HalfBlockArea(size, false);
    int checked = 0;
    for (int row = area.y / 2; row * 2 < area.y + area.height; ++row) {
        for (int column = area.x; column < area.x + area.width; ++column) {
            if (skipLastCell && row == size.rows - 1 && column == size.columns - 1) continue;
            int dotX = PixelUnderCentre(column - area.x, area.width, frame.width);
            auto pixel = [&](int dot) -> uint32_t {
                if (dot >= area.height) return 0;
                const uint8_t* p = frame.Pixel(dotX, PixelUnderCentre(dot, area.height, frame.height));
                return uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
            };
            int dot = row * 2 - area.y;
            check(screen.At(column, row), pixel(dot), pixel(dot + 1), column, row);
            ++checked;
        }
    }
    return checked;
}

// The cells of a 24-bit half-block picture on `screen` that do not show
// the frame's pixels exactly; -1 when the screen holds no picture cells.
inline int WrongTrueColourCells(const emu::Frame& frame, const term::TerminalSize& size,
                                const VirtualTerminal& screen) {
    int wrong = 0;
    int checked = ForEachPictureCell(frame, size, screen, false,
                                     [&](const ScreenCell& cell, uint32_t top, uint32_t bottom, int, int) {
                                         auto dots = DotsOf(
                                             cell, [](auto& k) { return k.fgRgb; }, [](auto& k) { return k.bgRgb; });
                                         wrong += !dots || dots->top != top || dots->bottom != bottom;
                                     });
    return checked > 0 ? wrong : -1;
}

}  // namespace termtest
