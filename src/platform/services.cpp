#include "platform/services.h"

#include "platform/bios_data_area.h"
#include "platform/interrupts.h"
#include "platform/pc.h"
#include "platform/vga.h"

uint16_t startupTextMode PROGRAM_STATE;

namespace {

const uint16_t kColourTextSegment = 0xB800;
const uint16_t kMonochromeTextSegment = 0xB000;
const uint8_t kNormalAttribute = 0x07;  // light grey on black
const uint8_t kCrtcCursorHigh = 0x0E;
const uint8_t kCrtcCursorLow = 0x0F;

// The Ctrl-Break vector as it was before StartServices hooked it.
FarAddress savedBreakVector PROGRAM_STATE;
uint8_t breakHooked PROGRAM_STATE;
// The scan code of an extended key, handed out by the next ReadKeyStroke.
uint8_t pendingScanCode PROGRAM_STATE;

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == kMonoTextMode; }

// An interrupt call with the registers the services pass; the others
// start at zero.
Registers Call(uint8_t number, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t ds = 0) {
    Registers regs = {};
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    regs.ds = ds;
    CallInterrupt(number, regs);
    return regs;
}

uint8_t CurrentVideoMode() { return static_cast<uint8_t>(Call(kVideoBiosInterrupt, 0x0F00).ax); }

uint8_t ScreenRows() {
    // AX=1130h answers DL = rows - 1; a BIOS without it leaves DL alone.
    uint8_t lastRow = static_cast<uint8_t>(Call(kVideoBiosInterrupt, 0x1130).dx);
    return lastRow == 0 ? 25 : static_cast<uint8_t>(lastRow + 1);
}

FarAddress GetVector(uint8_t vector) {
    Registers regs = Call(kDosInterrupt, static_cast<uint16_t>(0x3500 | vector));
    FarAddress address = {regs.es, regs.bx};
    return address;
}

void SetVector(uint8_t vector, FarAddress handler) {
    Call(kDosInterrupt, static_cast<uint16_t>(0x2500 | vector), 0, 0, handler.offset, handler.segment);
}

bool KeystrokeWaiting() { return !(Call(kKeyboardBiosInterrupt, 0x0100).flags & kZeroFlag); }

uint16_t TakeKeystroke() { return Call(kKeyboardBiosInterrupt, 0x0000).ax; }

// The BIOS cursor of page 0: column in the low byte, row in the high.
uint16_t BiosCursor() { return ReadFarWord(kBiosDataSegment, kBdaCursorPage0); }

void SetBiosCursor(uint8_t column, uint8_t row) {
    Call(kVideoBiosInterrupt, 0x0200, 0, 0, static_cast<uint16_t>(row << 8 | column));
}

uint8_t BiosRows() {
    uint8_t lastRow = ReadFarByte(kBiosDataSegment, kBdaRowsMinusOne);
    return lastRow == 0 ? 25 : static_cast<uint8_t>(lastRow + 1);
}

// Writes through interrupt 10h AH=09h, which draws the glyph at the cursor
// in any mode (into the frame buffer in graphics modes) but does not move
// the cursor: CR and LF and the advance are done here.
void WriteThroughBios(const char* bytes, uint8_t length) {
    uint16_t cursor = BiosCursor();
    uint8_t column = static_cast<uint8_t>(cursor);
    uint8_t row = static_cast<uint8_t>(cursor >> 8);
    uint8_t lastRow = static_cast<uint8_t>(BiosRows() - 1);
    for (uint8_t i = 0; i < length; ++i) {
        uint8_t ch = static_cast<uint8_t>(bytes[i]);
        if (ch == '\r') {
            column = 0;
        } else if (ch == '\n') {
            if (row < lastRow) ++row;
        } else {
            // BH = page 0, BL = colour, CX = once
            Call(kVideoBiosInterrupt, static_cast<uint16_t>(0x0900 | ch), kNormalAttribute, 1);
            ++column;
        }
        SetBiosCursor(column, row);
    }
}

// Text video memory of the current mode, at the active page. Positions
// on it count cells from the top left, row by row.
struct TextScreen {
    uint16_t segment;
    uint16_t pageStart;  // bytes
    uint16_t columns;
    uint16_t cells;  // columns * rows
};

TextScreen CurrentTextScreen() {
    TextScreen screen;
    bool monochrome = ReadFarByte(kBiosDataSegment, kBdaVideoMode) == kMonoTextMode;
    screen.segment = monochrome ? kMonochromeTextSegment : kColourTextSegment;
    screen.pageStart = ReadFarWord(kBiosDataSegment, kBdaPageStart);
    screen.columns = ReadFarWord(kBiosDataSegment, kBdaColumns);
    screen.cells = static_cast<uint16_t>(screen.columns * BiosRows());
    return screen;
}

// Moves every row up by one and blanks the bottom row, as the BIOS
// teletype does at the bottom of the screen.
void ScrollUp(const TextScreen& screen) {
    uint16_t end = static_cast<uint16_t>(screen.pageStart + screen.cells * 2);
    for (uint16_t to = screen.pageStart; to < end; to = static_cast<uint16_t>(to + 2)) {
        uint16_t from = static_cast<uint16_t>(to + screen.columns * 2);
        uint16_t cell =
            from < end ? ReadFarWord(screen.segment, from) : static_cast<uint16_t>(kNormalAttribute << 8 | ' ');
        WriteFarWord(screen.segment, to, cell);
    }
}

// A position past the last cell scrolls the screen and comes back a row.
uint16_t KeepOnScreen(const TextScreen& screen, uint16_t position) {
    if (position < screen.cells) return position;
    ScrollUp(screen);
    return static_cast<uint16_t>(position - screen.columns);
}

void MoveCursor(const TextScreen& screen, uint16_t position) {
    uint16_t row = static_cast<uint16_t>(position / screen.columns);
    uint16_t column = static_cast<uint16_t>(position % screen.columns);
    WriteFarWord(kBiosDataSegment, kBdaCursorPage0, static_cast<uint16_t>(row << 8 | column));
    uint16_t crtc = ReadFarWord(kBiosDataSegment, kBdaCrtcPort);
    uint16_t location = static_cast<uint16_t>(screen.pageStart / 2 + position);
    WritePort(crtc, kCrtcCursorHigh);
    WritePort(static_cast<uint16_t>(crtc + 1), static_cast<uint8_t>(location >> 8));
    WritePort(crtc, kCrtcCursorLow);
    WritePort(static_cast<uint16_t>(crtc + 1), static_cast<uint8_t>(location));
}

}  // namespace

void StartServices() {
    uint8_t mode = CurrentVideoMode();
    if (!IsTextMode(mode)) {
        mode = kColourTextMode;
        SetVideoMode(mode);
    }
    uint8_t tall = ScreenRows() > 25 ? 1 : 0;
    startupTextMode = static_cast<uint16_t>(tall << 8 | mode);

    savedBreakVector = GetVector(kCtrlBreakInterrupt);
    SetVector(kCtrlBreakInterrupt, CtrlBreakHandlerAddress());
    breakHooked = 1;
    // Text output needs no binding: WriteTextLine writes video memory
    // itself, so DOS redirection never sees it.
}

void Pause(uint16_t milliseconds) {
    // floor(ms * 1193182 / 1000) timer counts, split so that every figure
    // stays within 32 bits: at most 78,184,782 counts for 65535 ms.
    uint32_t counts = milliseconds * (kTimerHz / 1000) + milliseconds * (kTimerHz % 1000) / 1000;
    uint32_t start = ReadTimerCount();
    while (ReadTimerCount() - start < counts) IdleWhileWaiting();
}

uint8_t ReadKeyStroke() {
    uint8_t result;
    if (pendingScanCode != 0) {
        result = pendingScanCode;
        pendingScanCode = 0;
    } else {
        uint16_t keystroke = TakeKeystroke();  // the BIOS waits for one
        uint8_t ascii = static_cast<uint8_t>(keystroke);
        uint8_t scan = static_cast<uint8_t>(keystroke >> 8);
        if (keystroke == 0) {
            result = 3;  // what the BIOS stores for Ctrl-Break
        } else if (ascii == 0) {
            result = 0;
            pendingScanCode = scan;
        } else {
            result = ascii;
        }
    }
    CheckBreak();
    return result;
}

void WriteTextLine(Text text) {
    TextScreen screen = CurrentTextScreen();
    uint16_t cursor = BiosCursor();
    uint16_t position = static_cast<uint16_t>((cursor >> 8) * screen.columns + (cursor & 0xFF));
    for (uint8_t i = 0; i < text.length; ++i) {
        uint16_t cell = static_cast<uint16_t>(TextByte(text, i) | kNormalAttribute << 8);
        WriteFarWord(screen.segment, static_cast<uint16_t>(screen.pageStart + position * 2), cell);
        position = KeepOnScreen(screen, static_cast<uint16_t>(position + 1));
    }
    // CR LF
    uint16_t nextRow = static_cast<uint16_t>((position / screen.columns + 1) * screen.columns);
    MoveCursor(screen, KeepOnScreen(screen, nextRow));
    CheckBreak();
}

void RestoreTextMode(uint16_t textMode) {
    uint8_t mode = static_cast<uint8_t>(textMode);
    if (!IsTextMode(mode)) mode = kColourTextMode;
    SetVideoMode(mode);
    // Load the ROM 8x8 font into block 0 (BL): 43 rows on EGA, 50 on VGA.
    if (textMode >> 8) Call(kVideoBiosInterrupt, 0x1112);
}

void ExitProgram(uint8_t code) {
    if (breakHooked) {
        SetVector(kCtrlBreakInterrupt, savedBreakVector);
        breakHooked = 0;
    }
    Call(kDosInterrupt, static_cast<uint16_t>(0x4C00 | code));
    for (;;) {
    }
}

void CheckBreak() {
    if (!TakeCtrlBreak()) return;
    while (KeystrokeWaiting()) TakeKeystroke();
    static const char kCaretC[] = "^C\r\n";
    WriteThroughBios(kCaretC, sizeof kCaretC - 1);
    ExitProgram(255);
}
