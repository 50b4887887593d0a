// A program that reaches past the emulated PC's door into one of its parts.
// Its build must fail: this file is compiled only by the test that proves
// it does (see CMakeLists.txt beside it).
#include "platform/emu/emulated_pc.h"
#include "platform/emu/vga/scanout.h"

int main() {
    emu::EmulatedPc pc;
    return pc.VideoMode();
}
