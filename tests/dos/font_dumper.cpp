// FONTDUMP.COM: writes the video BIOS's ROM fonts, as interrupt 10h
// AX=1130h hands them out, to FONT8X8.BIN (selector 3, codes 0 to 127,
// then selector 4, codes 128 to 255: 2,048 bytes) and FONT8X16.BIN
// (selector 6: 4,096 bytes). Ends with 0 when both files were written.
#include "dos_io.h"

namespace {

const uint8_t kVideoBios = 0x10;

FarAddress RomFont(uint8_t selector) {
    Registers regs = {};
    regs.ax = 0x1130;
    regs.bx = static_cast<uint16_t>(selector << 8);
    CallInterrupt(kVideoBios, regs);
    FarAddress font = {regs.es, regs.bp};
    return font;
}

struct FontPart {
    uint8_t selector;
    uint16_t bytes;
};

bool DumpFont(const char* name, const FontPart* parts, uint8_t count) {
    int16_t file = CreateFile(name);
    if (file < 0) return false;
    bool written = true;
    for (uint8_t i = 0; i < count; ++i) {
        written = WriteToFile(file, RomFont(parts[i].selector), parts[i].bytes) && written;
    }
    return CloseFile(file) && written;
}

const FontPart k8x8Parts[] = {{3, 128 * 8}, {4, 128 * 8}};
const FontPart k8x16Parts[] = {{6, 256 * 16}};

}  // namespace

extern "C" uint8_t program_main() {
    bool dumped = DumpFont("FONT8X8.BIN", k8x8Parts, 2);
    dumped = DumpFont("FONT8X16.BIN", k8x16Parts, 1) && dumped;
    return dumped ? 0 : 1;
}
