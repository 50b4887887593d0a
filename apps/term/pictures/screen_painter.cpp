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
// The screen around the picture is the monitor's black, not the
// terminal's background: cleared in black (terminals erase in the
// current background), in the way the mode names its colours.
const char kBlackClear16[] = "\x1b[0;40m\x1b[2J";
const char kBlackClear256[] = "\x1b[0;48;5;16m\x1b[2J";
const char kBlackClearRgb[] = "\x1b[0;48;2;0;0;0m\x1b[2J";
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

const char* BlackClear(PictureMode mode) {
    switch (mode) {
    case PictureMode::Ansi16: return kBlackClear16;
    case PictureMode::Palette256:
    case PictureMode::Sixel: return kBlackClear256;
    default: return kBlackClearRgb;
    }
}

void AppendCursorTo(int column, int row, std::string& out) {
    out.append("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
}

}  // namespace

ScreenPainter::ScreenPainter(ModeChoice choice, TerminalSize size, PixelLimit graphicsLimit)
    : choice(choice),
      size(Bounded(size)),
      graphicsLimit(graphicsLimit),
      characterMode(IsCharacterMode(choice.mode)),
      style{DepthOf(choice.mode), choice.iceColours},
      cells(CellEncoding{DepthOf(choice.mode), choice.codePage437}) {}

void ScreenPainter::Begin(std::string& out) const {
    // Without an alternate screen (BBS clients, the Linux console) the
    // screen itself is cleared.
    if (choice.alternateScreen) out.append(kAlternateScreenOn);
    out.append(kCursorHidden);
    if (choice.iceColours) out.append(kIceOn);
    out.append(BlackClear(choice.mode));
}

void ScreenPainter::End(std::string& out, bool pictureCutShort) const {
    // A picture cut off on the line may have left the terminal holding
    // its updates.
    if (choice.synchronisedOutput && pictureCutShort) out.append(kSyncEnd);
    if (choice.mode == PictureMode::Kitty) out.append(kKittyDelete);
    if (choice.iceColours) out.append(kIceOff);
    out.append(kClear);
    out.append("\x1b[H");
    out.append(kCursorShown);
    if (choice.alternateScreen) out.append(kAlternateScreenOff);
}

void ScreenPainter::Resize(TerminalSize newSize) {
    newSize = Bounded(newSize);
    if (newSize == size) return;
    size = newSize;
    cells.Forget();
    clearFirst = true;
}

void ScreenPainter::PaintImage(const emu::Frame& frame, std::string& out) {
    // Only sixel terminals refuse an image past their limit; the others
    // scale theirs to the cells they are given.
    ImagePlacement place = ImageArea(size, choice.mode == PictureMode::Sixel ? graphicsLimit : PixelLimit{});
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
    if (clearFirst) out.append(BlackClear(choice.mode));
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
