#include "services.h"

#include "platform/bios_data_area.h"
#include "platform/pc.h"

uint16_t startupTextMode PROGRAM_STATE;
volatile uint8_t ctrlBreakFlag PROGRAM_STATE;

namespace {

const uint8_t kVideoBios = 0x10;
const uint8_t kKeyboardBios = 0x16;
const uint8_t kDos = 0x21;
const uint8_t kCtrlBreakVector = 0x1B;

const uint8_t kMonochromeTextMode = 0x07;
const uint8_t kColourTextMode = 0x03;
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

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == kMonochromeTextMode; }

uint8_t CurrentVideoMode() {
    Registers regs = {};
    regs.ax = 0x0F00;
    CallInterrupt(kVideoBios, regs);
    return static_cast<uint8_t>(regs.ax);
}

uint8_t ScreenRows() {
    // AX=1130h answers DL = rows - 1; a BIOS without it leaves DL alone.
    Registers regs = {};
    regs.ax = 0x1130;
    CallInterrupt(kVideoBios, regs);
    uint8_t lastRow = static_cast<uint8_t>(regs.dx);
    return lastRow == 0 ? 25 : static_cast<uint8_t>(lastRow + 1);
}

FarAddress GetVector(uint8_t vector) {
    Registers regs = {};
    regs.ax = static_cast<uint16_t>(0x3500 | vector);
    CallInterrupt(kDos, regs);
    FarAddress address = {regs.es, regs.bx};
    return address;
}

void SetVector(uint8_t vector, FarAddress handler) {
    Registers regs = {};
    regs.ax = static_cast<uint16_t>(0x2500 | vector);
    regs.ds = handler.segment;
    regs.dx = handler.offset;
    CallInterrupt(kDos, regs);
}

bool KeystrokeWaiting() {
    Registers regs = {};
    regs.ax = 0x0100;
    CallInterrupt(kKeyboardBios, regs);
    return !(regs.flags & kZeroFlag);
}

uint16_t TakeKeystroke() {
    Registers regs = {};
    regs.ax = 0x0000;
    CallInterrupt(kKeyboardBios, regs);
    return regs.ax;
}

// The BIOS cursor of page 0: column in the low byte, row in the high.
uint16_t BiosCursor() { return ReadFarWord(kBiosDataSegment, kBdaCursorPage0); }

void SetBiosCursor(uint8_t column, uint8_t row) {
    Registers regs = {};
    regs.ax = 0x0200;
    regs.dx = static_cast<uint16_t>(row << 8 | column);
    CallInterrupt(kVideoBios, regs);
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
            Registers regs = {};
            regs.ax = static_cast<uint16_t>(0x0900 | ch);
            regs.bx = kNormalAttribute;  // BH = page 0, BL = colour
            regs.cx = 1;
            CallInterrupt(kVideoBios, regs);
            ++column;
        }
        SetBiosCursor(column, row);
    }
}

// Text video memory of the current mode, at the active page.
struct TextScreen {
    uint16_t segment;
    uint16_t pageStart;
    uint16_t columns;
    uint8_t rows;
};

TextScreen CurrentTextScreen() {
    TextScreen screen;
    bool monochrome = ReadFarByte(kBiosDataSegment, kBdaVideoMode) == kMonochromeTextMode;
    screen.segment = monochrome ? kMonochromeTextSegment : kColourTextSegment;
    screen.pageStart = ReadFarWord(kBiosDataSegment, kBdaPageStart);
    screen.columns = ReadFarWord(kBiosDataSegment, kBdaColumns);
    screen.rows = BiosRows();
    return screen;
}

uint16_t CellOffset(const TextScreen& screen, uint16_t column, uint16_t row) {
    return static_cast<uint16_t>(screen.pageStart + (row * screen.columns + column) * 2);
}

// Moves every row up by one and blanks the bottom row, as the BIOS
// teletype does at the bottom of the screen.
void ScrollUp(const TextScreen& screen) {
    uint16_t cells = static_cast<uint16_t>(screen.columns * (screen.rows - 1));
    for (uint16_t cell = 0; cell < cells; ++cell) {
        uint16_t to = static_cast<uint16_t>(screen.pageStart + cell * 2);
        uint16_t from = static_cast<uint16_t>(to + screen.columns * 2);
        WriteFarWord(screen.segment, to, ReadFarWord(screen.segment, from));
    }
    for (uint16_t column = 0; column < screen.columns; ++column) {
        WriteFarWord(screen.segment, CellOffset(screen, column, screen.rows - 1),
                     static_cast<uint16_t>(kNormalAttribute << 8 | ' '));
    }
}

void MoveCursor(const TextScreen& screen, uint16_t column, uint16_t row) {
    WriteFarWord(kBiosDataSegment, kBdaCursorPage0, static_cast<uint16_t>(row << 8 | column));
    uint16_t crtc = ReadFarWord(kBiosDataSegment, kBdaCrtcPort);
    uint16_t position = static_cast<uint16_t>(CellOffset(screen, column, row) / 2);
    WritePort(crtc, kCrtcCursorHigh);
    WritePort(static_cast<uint16_t>(crtc + 1), static_cast<uint8_t>(position >> 8));
    WritePort(crtc, kCrtcCursorLow);
    WritePort(static_cast<uint16_t>(crtc + 1), static_cast<uint8_t>(position));
}

}  // namespace

void StartServices() {
    ctrlBreakFlag = 0;
    uint8_t mode = CurrentVideoMode();
    if (!IsTextMode(mode)) {
        Registers regs = {};
        regs.ax = kColourTextMode;
        CallInterrupt(kVideoBios, regs);
        mode = kColourTextMode;
    }
    uint8_t tall = ScreenRows() > 25 ? 1 : 0;
    startupTextMode = static_cast<uint16_t>(tall << 8 | mode);

    savedBreakVector = GetVector(kCtrlBreakVector);
    SetVector(kCtrlBreakVector, CtrlBreakHandlerAddress());
    breakHooked = 1;
    // Text output needs no binding: WriteTextLine writes video memory
    // itself, so DOS redirection never sees it.
}

void Pause(uint16_t milliseconds) {
    // floor(ms * 1193182 / 1000) timer counts, split so that every figure
    // stays within 32 bits: at most 78,184,782 counts for 65535 ms.
    uint32_t counts = milliseconds * (kTimerHz / 1000) +
                      milliseconds * (kTimerHz % 1000) / 1000;
    uint32_t start = ReadTimerCount();
    while (ReadTimerCount() - start < counts) IdleWhileWaiting();
}

uint8_t ReadKeyStroke() {
    uint8_t result;
    if (pendingScanCode != 0) {
        result = pendingScanCode;
        pendingScanCode = 0;
    } else {
        while (!KeystrokeWaiting()) IdleWhileWaiting();
        uint16_t keystroke = TakeKeystroke();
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
    uint16_t column = static_cast<uint8_t>(cursor);
    uint16_t row = static_cast<uint8_t>(cursor >> 8);

    for (uint8_t i = 0; i < text.length; ++i) {
        uint16_t cell = static_cast<uint16_t>(TextByte(text, i) | kNormalAttribute << 8);
        WriteFarWord(screen.segment, CellOffset(screen, column, row), cell);
        if (++column == screen.columns) {
            column = 0;
            ++row;
        }
        if (row == screen.rows) {
            ScrollUp(screen);
            --row;
        }
    }
    // CR LF
    column = 0;
    if (++row == screen.rows) {
        ScrollUp(screen);
        --row;
    }
    MoveCursor(screen, column, row);
    CheckBreak();
}

void RestoreTextMode(uint16_t textMode) {
    uint8_t mode = static_cast<uint8_t>(textMode);
    if (!IsTextMode(mode)) mode = kColourTextMode;
    Registers regs = {};
    regs.ax = mode;
    CallInterrupt(kVideoBios, regs);
    if (textMode >> 8) {
        regs = Registers();
        regs.ax = 0x1112;  // load the ROM 8x8 font: 43 rows on EGA, 50 on VGA
        regs.bx = 0;       // BL = font block 0
        CallInterrupt(kVideoBios, regs);
    }
}

void ExitProgram(uint8_t code) {
    if (breakHooked) {
        SetVector(kCtrlBreakVector, savedBreakVector);
        breakHooked = 0;
    }
    Registers regs = {};
    regs.ax = static_cast<uint16_t>(0x4C00 | code);
    CallInterrupt(kDos, regs);
    for (;;) {
    }
}

void CheckBreak() {
    if (!ctrlBreakFlag) return;
    ctrlBreakFlag = 0;
    while (KeystrokeWaiting()) TakeKeystroke();
    static const char kCaretC[] = "^C\r\n";
    WriteThroughBios(kCaretC, sizeof kCaretC - 1);
    ExitProgram(255);
}
