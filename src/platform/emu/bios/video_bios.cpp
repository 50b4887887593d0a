// Interrupt 10h: the video BIOS of a VGA, the functions the program and
// the start-up state need.
#include <algorithm>

#include "platform/bios_data_area.h"
#include "platform/emu/bios/bios_layout.h"
#include "platform/emu/bios/mode_table.h"
#include "platform/emu/machine/machine.h"

namespace emu {

namespace {

// Attribute controller palettes: text colour -> DAC entry.
constexpr std::array<uint8_t, 16> kColourTextPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                        0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// Mode 7: black, normal (light grey) and bright (white).
constexpr std::array<uint8_t, 16> kMonoTextPalette = {0x00, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
                                                      0x38, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};
// For mode 13h: each of the first 16 indices passes straight through to the DAC entry of the same
// number.
constexpr std::array<uint8_t, 16> kIdentityPalette = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

constexpr uint16_t kBlankCell = 0x0720;  // space, light grey on black
constexpr uint16_t kCursorShape = 0x0607;
constexpr uint8_t kMode13hMaxScanLine = 0x41;  // double scan, two lines a row
constexpr uint32_t kBdaCursorShape = 0x0060;
constexpr uint32_t kBdaActivePage = 0x0062;
constexpr uint8_t kDontClearBit = 0x80;  // AL bit 7 of AH=00h

uint32_t Bda(uint32_t field) { return LinearAddress(kBiosDataSegment, 0) + field; }

}  // namespace

// Bit 7 is split off before the lookup, so 0x83 sets mode 3 and leaves the screen's memory as it
// was. The steps bring the BIOS data area, the DAC, the attribute palette, the CRTC and the font
// into agreement on the new mode; the other functions here read the data area rather than the
// table.
void Machine::SetMode(uint8_t requested) {
    bool clear = !(requested & kDontClearBit);
    const ModeInfo* info = FindMode(requested & ~kDontClearBit);
    if (!info) return;  // not a mode this BIOS knows: nothing changes

    memory.Write(Bda(kBdaVideoMode), info->mode);
    memory.WriteWord(Bda(kBdaColumns), info->columns);
    memory.WriteWord(Bda(kBdaPageStart), 0);
    for (uint32_t page = 0; page < 8; ++page) memory.WriteWord(Bda(kBdaCursorPage0) + page * 2, 0);
    memory.WriteWord(Bda(kBdaCursorShape), kCursorShape);
    memory.Write(Bda(kBdaActivePage), 0);
    memory.WriteWord(Bda(kBdaCrtcPort), info->kind == ModeKind::MonoText ? kCrtcIndexMono : kCrtcIndexColour);
    memory.Write(Bda(kBdaRowsMinusOne), uint8_t(info->rows - 1));
    memory.WriteWord(Bda(kBdaCharHeight), info->charHeight);

    bool text = info->kind == ModeKind::ColourText || info->kind == ModeKind::MonoText;
    if (clear) {
        if (text) {
            uint32_t base = info->kind == ModeKind::MonoText ? kMonoTextMemory : kColourTextMemory;
            // A cell is two bytes, character then attribute, so the fill goes by words. A zero
            // fill would leave black on black, and text later written without its attribute would
            // not show.
            for (uint32_t cell = 0; cell < kTextMemoryBytes; cell += 2) memory.WriteWord(base + cell, kBlankCell);
        } else {
            for (uint32_t i = 0; i < kGraphicsWindowBytes; ++i) memory.Write(kGraphicsMemory + i, 0);
        }
        // Counted once for the whole clear, and not at all when the memory is kept.
        ++time.videoWrites;
    }

    if (info->kind == ModeKind::Graphics256) {
        LoadDefault256ColourPalette(vga.dac);
        vga.attributePalette = kIdentityPalette;
    } else {
        // The DAC is reloaded even when the mode stays the same, so a mode set discards colours
        // the program has loaded.
        LoadDefault64ColourPalette(vga.dac);
        vga.attributePalette = info->kind == ModeKind::MonoText ? kMonoTextPalette : kColourTextPalette;
    }
    ++vga.dacWrites;

    // Everything an earlier mode or the program left in the registers goes before the new values
    // are set; the order matters, as a later fill would wipe them.
    vga.crtc.registers.fill(0);
    if (text) vga.crtc.registers[kCrtcHorizontalDisplayEnd] = uint8_t(info->columns - 1);
    // The register holds the last line of a character row, counted from 0: 15 for a height of 16.
    vga.crtc.registers[kCrtcMaxScanLine] =
        info->kind == ModeKind::Graphics256 ? kMode13hMaxScanLine : uint8_t(info->charHeight - 1);
    // The font pointer refers to the machine's own config, whose array must stay in place while it
    // is in use. Setting it here also undoes an earlier LoadTallTextFont.
    vga.textFont = config.font8x16.data();
    vga.textFontHeight = kFont8x16Bytes / 256;
}

// Changes the row height under the current text mode without touching the characters, the column
// count or the cursor. Outside text modes it does nothing.
void Machine::LoadTallTextFont() {
    if (!IsTextMode(VideoMode())) return;
    constexpr uint8_t kHeight = 8;
    constexpr uint32_t kLines = 400;
    vga.textFont = config.font8x8.data();
    vga.textFontHeight = kHeight;
    vga.crtc.registers[kCrtcMaxScanLine] = kHeight - 1;
    // 400 lines of 8-line characters make 50 rows, recorded as 49.
    memory.Write(Bda(kBdaRowsMinusOne), uint8_t(kLines / kHeight - 1));
    memory.WriteWord(Bda(kBdaCharHeight), kHeight);
    ++time.videoWrites;
}

// Each of the eight pages has its own cursor word, row in the high byte: row 12, column 40 is
// stored as 0x0C28. Only the active page's cursor also moves the CRTC's, to cell 12 * 80 + 40 =
// 1000 in an 80-column mode.
void Machine::SetCursor(uint8_t page, uint8_t column, uint8_t row) {
    if (page >= 8) return;
    memory.WriteWord(Bda(kBdaCursorPage0) + page * 2, uint16_t(row << 8 | column));
    if (page == memory.Read(Bda(kBdaActivePage))) {
        uint16_t columns = memory.ReadWord(Bda(kBdaColumns));
        vga.crtc.SetCursorLocation(uint16_t(row * columns + column));
    }
}

// Draws from page 0's recorded cursor and leaves that cursor where it was, so a caller moves it
// with SetCursor between calls.
void Machine::WriteCharacter(uint8_t ch, uint8_t attribute, uint16_t count) {
    uint16_t cursor = memory.ReadWord(Bda(kBdaCursorPage0));
    uint32_t column = cursor & 0xFF;
    uint32_t row = cursor >> 8;
    uint32_t columns = memory.ReadWord(Bda(kBdaColumns));
    uint8_t mode = VideoMode();
    if (IsTextMode(mode)) {
        uint32_t base = TextMemory() + memory.ReadWord(Bda(kBdaPageStart));
        for (uint32_t i = 0; i < count; ++i) {
            // With 80 columns, row 1, column 2 lies (80 + 2) * 2 = 164 bytes in. A long run
            // carries on into the next row, and the remainder wraps the offset at the size of text
            // memory.
            uint32_t cell = base + ((row * columns + column + i) * 2) % kTextMemoryBytes;
            memory.WriteWord(cell, uint16_t(attribute << 8 | ch));
        }
    } else if (mode == kMode13h) {
        // Set bits in the colour, clear bits in colour 0, from the 8x8 font.
        const uint8_t* glyph = &config.font8x8[ch * 8];
        // Here a run stops at the right edge instead of wrapping: from column 38 of 40, a count of
        // 5 draws two characters.
        for (uint32_t i = 0; i < count && column + i < columns; ++i) {
            for (uint32_t y = 0; y < 8; ++y) {
                for (uint32_t x = 0; x < 8; ++x) {
                    // Row 2, column 3 starts at 16 * 320 + 24 = 5144. Pixels past the end of the
                    // window are skipped.
                    uint32_t offset = (row * 8 + y) * 320 + (column + i) * 8 + x;
                    if (offset >= kGraphicsWindowBytes) continue;
                    bool lit = glyph[y] & (0x80 >> x);
                    memory.Write(kGraphicsMemory + offset, lit ? attribute : 0);
                }
            }
        }
    }
    ++time.videoWrites;
}

// Dispatches on AH and returns results by changing `regs`. A function not listed leaves the
// registers as they came.
void Machine::VideoBios(Registers& regs) {
    uint8_t ah = static_cast<uint8_t>(regs.ax >> 8);
    uint8_t al = static_cast<uint8_t>(regs.ax);
    uint8_t bh = static_cast<uint8_t>(regs.bx >> 8);
    uint8_t bl = static_cast<uint8_t>(regs.bx);
    switch (ah) {
    case 0x00:  // set mode AL
        SetMode(al);
        break;
    case 0x02:  // set cursor of page BH to row DH, column DL
        SetCursor(bh, uint8_t(regs.dx), uint8_t(regs.dx >> 8));
        break;
    case 0x03:  // get cursor of page BH
        // A page above 7 has no cursor word, so DX keeps its value while CX is still filled.
        if (bh < 8) regs.dx = memory.ReadWord(Bda(kBdaCursorPage0) + bh * 2);
        regs.cx = memory.ReadWord(Bda(kBdaCursorShape));
        break;
    case 0x09:  // write character AL with attribute BL, CX times, at the cursor
        WriteCharacter(al, bl, regs.cx);
        break;
    case 0x0F:  // get mode: AL mode, AH columns, BH page
        // 80 columns in mode 3 give 0x5003. BL is kept below, as only BH is a result.
        regs.ax = uint16_t(memory.ReadWord(Bda(kBdaColumns)) << 8 | VideoMode());
        regs.bx = uint16_t(memory.Read(Bda(kBdaActivePage)) << 8 | bl);
        break;
    case 0x11:
        if (al == 0x12 || al == 0x02) {  // load the ROM 8x8 font (and set up its rows)
            LoadTallTextFont();
        } else if (al == 0x30) {  // font information for selector BH
            switch (bh) {
            case 3:
                regs.es = kVideoBiosSegment;
                regs.bp = kFont8x8Offset;
                break;
            case 4:
                regs.es = kVideoBiosSegment;
                regs.bp = kFont8x8UpperHalfOffset;
                break;
            case 6:
                regs.es = kVideoBiosSegment;
                regs.bp = kFont8x16Offset;
                break;
            default:  // 0 and 1: the font vectors 1Fh and 43h
                // An interrupt vector is four bytes, offset first and then segment: vector 43h has
                // its offset at 0x10C and its segment at 0x10E.
                regs.bp = memory.ReadWord((bh ? 0x43 : 0x1F) * 4);
                regs.es = memory.ReadWord((bh ? 0x43 : 0x1F) * 4 + 2);
                break;
            }
            // Both values come from the data area, so after LoadTallTextFont they are 8 and 49. DH
            // is preserved.
            regs.cx = memory.ReadWord(Bda(kBdaCharHeight));
            regs.dx = uint16_t((regs.dx & 0xFF00) | memory.Read(Bda(kBdaRowsMinusOne)));
        }
        break;
    }
}

}  // namespace emu
