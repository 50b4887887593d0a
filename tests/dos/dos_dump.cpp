// DumpScreen on a real PC: the frame buffer straight from A000:0000 and the
// DAC read back through its ports, each written to a file in the current
// directory: ADVERT.SCR and ADVERT.PAL, KEYWAIT.SCR and KEYWAIT.PAL,
// MIDFADE.SCR and MIDFADE.PAL. A file that cannot be written is left short
// or missing, which the test reports.
#include "dos_io.h"
#include "dump_points.h"
#include "platform/vga.h"

namespace {

const uint16_t kDacReadAddress = 0x3C7;
const uint16_t kDacData = 0x3C9;
const uint16_t kDacBytes = 256 * 3;

uint8_t dac[kDacBytes];

struct MomentFiles {
    const char* screen;
    const char* palette;
};

const MomentFiles kFiles[] = {
    {"ADVERT.SCR", "ADVERT.PAL"},
    {"KEYWAIT.SCR", "KEYWAIT.PAL"},
    {"MIDFADE.SCR", "MIDFADE.PAL"},
};

void Dump(const char* name, FarAddress from, uint16_t size) {
    int16_t file = CreateFile(name);
    if (file < 0) return;
    WriteToFile(file, from, size);
    CloseFile(file);
}

}  // namespace

void DumpScreen(DumpMoment moment) {
    WritePort(kDacReadAddress, 0);
    for (uint16_t i = 0; i < kDacBytes; ++i) dac[i] = ReadPort(kDacData);
    FarAddress frameBuffer = {kFrameBufferSegment, 0};
    Dump(kFiles[moment].screen, frameBuffer, kFrameBufferBytes);
    Dump(kFiles[moment].palette, Near(dac), kDacBytes);
}
