#include "platform/vga.h"

namespace {

// VGA ports.
const uint16_t kDacWriteAddress = 0x3C8;
const uint16_t kDacData = 0x3C9;
const uint16_t kInputStatus1 = 0x3DA;         // colour modes
const uint8_t kVerticalRetraceBit = 0x08;     // bit 3 of Input Status 1

const uint8_t kVideoBios = 0x10;

}  // namespace

void SetVideoMode(uint8_t mode) {
    Registers regs = {};
    regs.ax = mode;  // AH=00h set mode, AL=mode
    CallInterrupt(kVideoBios, regs);
}

void FillScreen(ColorIndex colour) {
    for (uint16_t offset = 0; offset < kFrameBufferBytes; ++offset) {
        WriteFrameBufferByte(offset, colour);
    }
}

void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    WritePort(kDacWriteAddress, index);
    WritePort(kDacData, red);
    WritePort(kDacData, green);
    WritePort(kDacData, blue);
}

void WaitRetrace() {
    while (!(ReadPort(kInputStatus1) & kVerticalRetraceBit)) IdleWhileWaiting();
    while (ReadPort(kInputStatus1) & kVerticalRetraceBit) IdleWhileWaiting();
}

RomFont GetRomFont(uint8_t selector) {
    Registers regs = {};
    regs.ax = 0x1130;  // get font information
    regs.bx = static_cast<uint16_t>(selector << 8);  // BH = selector
    CallInterrupt(kVideoBios, regs);
    RomFont font = {regs.es, regs.bp};
    return font;
}
