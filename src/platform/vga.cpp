#include "platform/vga.h"

#include "platform/interrupts.h"
#include "platform/vga_ports.h"

void SetVideoMode(uint8_t mode) {
    Registers regs = {};
    regs.ax = mode;  // AH=00h set mode, AL=mode
    CallInterrupt(kVideoBiosInterrupt, regs);
}

void FillScreen(ColorIndex colour) { FillFrameBuffer(0, kFrameBufferBytes, colour); }

void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    WritePort(kDacWriteAddressPort, index);
    WritePort(kDacDataPort, red);
    WritePort(kDacDataPort, green);
    WritePort(kDacDataPort, blue);
}

void WaitRetrace() {
    while (!(ReadPort(kInputStatus1Colour) & kStatusVerticalRetrace)) IdleWhileWaiting();
    while (ReadPort(kInputStatus1Colour) & kStatusVerticalRetrace) IdleWhileWaiting();
}

RomFont GetRomFont(uint8_t selector) {
    Registers regs = {};
    regs.ax = 0x1130;                                // get font information
    regs.bx = static_cast<uint16_t>(selector << 8);  // BH = selector
    CallInterrupt(kVideoBiosInterrupt, regs);
    RomFont font = {regs.es, regs.bp};
    return font;
}
