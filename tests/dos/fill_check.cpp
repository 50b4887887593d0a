// FILLCHK.COM: FillFrameBuffer on a real PC, for runs the show never
// makes: starts and ends off a multiple of 4, short runs, none, and runs
// that wrap past the end of the 64 KiB window at A000h. In mode 13h it
// sets the whole window to one colour, fills a run with another and reads
// every byte back: the run's bytes must have the new colour, all others
// the old one. Then the same for the whole screen as the show fills it.
// Writes "fill ok" to standard output, or the first run that went wrong
// ("fill 0xFFFE 8 ..."), and goes back to text mode 3.
#include "dos_io.h"
#include "platform/vga.h"

namespace {

const uint8_t kBackground = 0x5A;
const uint8_t kColour = 0xC3;

struct Run {
    uint16_t offset;
    uint16_t count;
};

const Run kRuns[] = {
    {0, 0},     {1, 0},     {0, 1},     {3, 1},      {1, 2},      {2, 5},      {1, 7},      {5, 11},          {4, 4},
    {6, 64000}, {0, 65535}, {1, 65535}, {0xFFFE, 8}, {0xFFFD, 3}, {0xFFFF, 6}, {0xFFFC, 9}, {0x8001, 0x8003},
};

// Not inlined, with its arguments unknown to the compiler: the fill's
// general path, as any caller but the show's FillScreen gets it.
__attribute__((noinline)) void Fill(uint16_t offset, uint16_t count, uint8_t colour) {
    FillFrameBuffer(offset, count, colour);
}

void SetWindow(uint8_t colour) {
    uint16_t offset = 0;
    do {
        WriteFrameBufferByte(offset, colour);
    } while (++offset != 0);
}

// True when the bytes from `offset` on, `count` of them (wrapping), have
// kColour and all others kBackground.
bool WindowHolds(uint16_t offset, uint16_t count) {
    uint16_t at = 0;
    do {
        uint16_t into = static_cast<uint16_t>(at - offset);
        uint8_t expected = into < count ? kColour : kBackground;
        if (ReadFarByte(kFrameBufferSegment, at) != expected) return false;
    } while (++at != 0);
    return true;
}

char* AppendLabel(char* out, const char* label) {
    while (*label) *out++ = *label++;
    return out;
}

}  // namespace

extern "C" uint8_t program_main() {
    SetVideoMode(kMode13h);
    const Run* failed = nullptr;
    for (const Run& run : kRuns) {
        SetWindow(kBackground);
        Fill(run.offset, run.count, kColour);
        if (!WindowHolds(run.offset, run.count)) {
            failed = &run;
            break;
        }
    }
    Run screen = {0, kFrameBufferBytes};
    if (!failed) {
        SetWindow(kBackground);
        FillScreen(kColour);
        if (!WindowHolds(0, kFrameBufferBytes)) failed = &screen;
    }
    SetVideoMode(kColourTextMode);

    char line[48];
    char* end = AppendLabel(line, "fill ");
    if (failed) {
        end = AppendHex(AppendLabel(end, "0x"), failed->offset, 4);
        end = AppendHex(AppendLabel(end, " 0x"), failed->count, 4);
        end = AppendLabel(end, " wrong");
    } else {
        end = AppendLabel(end, "ok");
    }
    AppendLabel(end, "\r\n")[0] = 0;
    WriteStandardOutput(line);
    return failed ? 1 : 0;
}
