#include "dos_io.h"

namespace {

const uint8_t kDos = 0x21;
const uint16_t kStandardOutput = 1;

Registers DosCall(uint16_t ax) {
    Registers regs = {};
    regs.ax = ax;
    return regs;
}

uint16_t Length(const char* text) {
    uint16_t length = 0;
    while (text[length]) ++length;
    return length;
}

}  // namespace

uint16_t ProgramSegment() {
    uint16_t segment;
    __asm__("mov %%ds, %0" : "=r"(segment));
    return segment;
}

FarAddress Near(const void* pointer) {
    FarAddress address = {ProgramSegment(), static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer))};
    return address;
}

int16_t CreateFile(const char* name) {
    Registers regs = DosCall(0x3C00);  // create with no attributes
    FarAddress where = Near(name);
    regs.ds = where.segment;
    regs.dx = where.offset;
    CallInterrupt(kDos, regs);
    return (regs.flags & kCarryFlag) ? -1 : static_cast<int16_t>(regs.ax);
}

bool WriteToFile(int16_t handle, FarAddress from, uint16_t size) {
    Registers regs = DosCall(0x4000);
    regs.bx = static_cast<uint16_t>(handle);
    regs.cx = size;
    regs.ds = from.segment;
    regs.dx = from.offset;
    CallInterrupt(kDos, regs);
    return !(regs.flags & kCarryFlag) && regs.ax == size;
}

bool CloseFile(int16_t handle) {
    Registers regs = DosCall(0x3E00);
    regs.bx = static_cast<uint16_t>(handle);
    CallInterrupt(kDos, regs);
    return !(regs.flags & kCarryFlag);
}

void WriteStandardOutput(const char* text) { WriteToFile(kStandardOutput, Near(text), Length(text)); }

char* AppendHex(char* out, uint16_t value, uint8_t digits) {
    for (uint8_t i = digits; i-- > 0;) {
        uint8_t digit = static_cast<uint8_t>((value >> (4 * i)) & 0xF);
        *out++ = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    }
    *out = 0;
    return out;
}
