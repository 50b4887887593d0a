#include "pictures/screen_painter.h"

#include <algorithm>

#include "monitor_face.h"
#include "pictures/half_blocks.h"
#include "pictures/indexed_picture.h"
#include "pictures/png_payload.h"
#include "pictures/sixel_encoder.h"

namespace term {

namespace {

// Sixel images come in bands six pixels high: a whole number of them
// ends the picture where it says.
constexpr int kSixelBand = 6;

const char kClear[] = "\x1b[0m\x1b[2J";
const char kAlternateScreenOn[] = "\x1b[?1049h";
const char kAlternateScreenOff[] = "\x1b[?1049l";
const char kCursorHidden[] = "\x1b[?25l";
const char kCursorShown[] = "\x1b[?25h";
const char kSyncBegin[] = "\x1b[?2026h";
const char kSyncEnd[] = "\x1b[?2026l";
// CTerm: the blink attribute makes bright backgrounds (iCE colours).
const char kIceOn[] = "\x1b[?33h";
const char kIceOff[] = "\x1b[?33l";
const char kKittyDelete[] = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

bool IsCharacterMode(PictureMode mode) {
    return mode == PictureMode::TrueColour || mode == PictureMode::Palette256 || mode == PictureMode::Ansi16;
}

Depth DepthOf(PictureMode mode) {
    if (mode == PictureMode::Ansi16) return Depth::Ansi16;
    if (mode == PictureMode::Palette256) return Depth::Palette256;
    return Depth::TrueColour;
}

void AppendCursorTo(int column, int row, std::string& out) {
    out.append("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
}

}  // namespace

ScreenPainter::ScreenPainter(ModeChoice choice, TerminalSize size)
    : choice(choice),
      size(Bounded(size)),
      characterMode(IsCharacterMode(choice.mode)),
      style{DepthOf(choice.mode), choice.iceColours},
      cells(CellEncoding{DepthOf(choice.mode), choice.mode == PictureMode::Ansi16}) {}

void ScreenPainter::Begin(std::string& out) const {
    // BBS clients have no alternate screen: theirs is cleared.
    if (choice.mode != PictureMode::Ansi16) out.append(kAlternateScreenOn);
    out.append(kCursorHidden);
    if (choice.iceColours) out.append(kIceOn);
    out.append(kClear);
}

void ScreenPainter::End(std::string& out) const {
    if (choice.synchronisedOutput) out.append(kSyncEnd);
    if (choice.mode == PictureMode::Kitty) out.append(kKittyDelete);
    if (choice.iceColours) out.append(kIceOff);
    out.append(kClear);
    out.append("\x1b[H");
    out.append(kCursorShown);
    if (choice.mode != PictureMode::Ansi16) out.append(kAlternateScreenOff);
}

void ScreenPainter::Resize(TerminalSize newSize) {
    newSize = Bounded(newSize);
    if (newSize == size) return;
    size = newSize;
    cells.Forget();
    clearFirst = true;
}

void ScreenPainter::PaintImage(const emu::Frame& frame, std::string& out) {
    ImagePlacement place = ImageArea(size);
    IndexedPicture picture = PictureOf(frame);
    AppendCursorTo(place.column, place.row, out);
    switch (choice.mode) {
    case PictureMode::Sixel: {
        int height = std::max(kSixelBand, place.height - place.height % kSixelBand);
        int width = host::FitMonitorFace(place.width, height).width;
        AppendSixel(picture, width, height, out);
        break;
    }
    case PictureMode::Kitty: AppendKittyImage(PngOf(picture), place.columns, place.rows, out); break;
    case PictureMode::Iterm: AppendItermImage(PngOf(picture), place.columns, place.rows, out); break;
    default: break;
    }
}

void ScreenPainter::Paint(const emu::Frame& frame, std::string& out) {
    if (choice.synchronisedOutput) out.append(kSyncBegin);
    if (clearFirst) out.append(kClear);
    clearFirst = false;
    if (characterMode) {
        Area area = HalfBlockArea(size, false);
        cells.Append(HalfBlockPicture(frame, size.columns, size.rows, area, style), out);
    } else {
        PaintImage(frame, out);
    }
    if (choice.synchronisedOutput) out.append(kSyncEnd);
}

}  // namespace term
