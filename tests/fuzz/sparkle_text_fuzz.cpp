// The sparkle text renderer with any text, at any position, in either
// variant, with any ROM font selector and any glyph table.
//
// Input, front to back (missing bytes read as zero):
//   byte 0    bit 0: the 8x16 variant (else 8x8); bit 1: set mode 13h
//             first; bit 2: SelectRomFont(selector) (else no font has been
//             selected); bit 3: then make the table below current, in
//             place of the address the video BIOS answered (the renderer
//             keeps the size the selector gave)
//   byte 1    the selector, any byte
//   2-3, 4-5  x and y, little-endian
//   6-7, 8-9  the table's segment and offset
//   byte 10   the text's length, 0 to 255
//   then      the text (as much of it as the input holds)
//   the rest  the table: placed in the emulated memory at segment:offset,
//             wrapping at 1 MiB, ROM included
//
// Checked: no memory error (AddressSanitizer, UBSan); while the text is
// drawn nothing outside the 64 KiB frame-buffer window at A0000h changes,
// apart from the BIOS tick count the timer keeps; the machine's state on
// either side of its memory (its ROM fonts, the DAC) is untouched; every
// byte the renderer changes is the shadow colour or a colour of the
// variant's band; with no font selected nothing is drawn.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/machine_slot.h"
#include "platform/bios_data_area.h"
#include "platform/emu/machine/machine.h"
#include "text/sparkle_text.h"

namespace {

constexpr uint8_t kVariant8x16 = 0x01;
constexpr uint8_t kSetMode13h = 0x02;
constexpr uint8_t kSelectFont = 0x04;
constexpr uint8_t kUseOwnTable = 0x08;

// The renderer's colours (sparkle_text.cpp): the shadow, and each
// variant's band of lettering shades.
constexpr uint8_t kShadow = 128;
constexpr uint8_t kBand8x8First = 137, kBand8x8Last = 143;
constexpr uint8_t kBand8x16First = 140, kBand8x16Last = 144;

// The BIOS data area's tick count, which the timer interrupt updates
// while machine time runs on.
constexpr uint32_t kTickCount = emu::LinearAddress(kBiosDataSegment, kBdaTimerTicks);
constexpr uint32_t kTickCountBytes = 4;

// What the program does, set before each run.
struct Job {
    uint8_t flags;
    uint8_t selector;
    uint16_t x, y;
    FarAddress table;
    std::vector<char> text;  // exactly as long as the text, so that a read past it is caught
    emu::Machine* machine;
    std::vector<uint8_t> before;  // the memory just before the drawing
    emu::Dac dacBefore;
} job;

void DrawJob() {
    if (job.flags & kSetMode13h) SetVideoMode(kMode13h);
    if (job.flags & kSelectFont) SelectRomFont(job.selector);
    if (job.flags & kUseOwnTable) currentFont = job.table;
    const auto& bytes = job.machine->memory.bytes;
    job.before.assign(bytes.begin(), bytes.end());
    job.dacBefore = job.machine->vga.dac;
    Text text{job.text.data(), static_cast<uint8_t>(job.text.size())};
    if (job.flags & kVariant8x16) {
        DrawSparkleText8x16(job.x, job.y, text);
    } else {
        DrawSparkleText8x8(job.x, job.y, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input{data, size};
    job.flags = input.Byte();
    job.selector = input.Byte();
    job.x = input.Word();
    job.y = input.Word();
    job.table.segment = input.Word();
    job.table.offset = input.Word();
    size_t length = input.Byte();
    const uint8_t* text = input.Take(length);
    job.text.assign(text, text + length);
    size_t tableBytes = input.Left();
    const uint8_t* table = input.Take(tableBytes);

    static fuzz::MachineSlot slot;
    emu::Machine* machine = &slot.PowerOn();
    job.machine = machine;
    const emu::Font8x8 rom8x8 = machine->config.font8x8;
    const emu::Font8x16 rom8x16 = machine->config.font8x16;
    machine->memory.LoadRom(emu::LinearAddress(job.table.segment, job.table.offset), table,
                            static_cast<uint32_t>(tableBytes));

    emu::RunResult result = emu::RunProgram(*machine, DrawJob);
    fuzz::Check(result.exited && result.exitCode == 0, "the drawing program ends normally");

    const auto& after = machine->memory.bytes;
    const std::vector<uint8_t>& before = job.before;
    bool variant8x16 = job.flags & kVariant8x16;
    uint8_t bandFirst = variant8x16 ? kBand8x16First : kBand8x8First;
    uint8_t bandLast = variant8x16 ? kBand8x16Last : kBand8x8Last;
    fuzz::Check(machine->config.font8x8 == rom8x8 && machine->config.font8x16 == rom8x16,
                "the machine's ROM fonts beside its memory are untouched");
    fuzz::Check(std::memcmp(&machine->vga.dac, &job.dacBefore, sizeof job.dacBefore) == 0,
                "the DAC beside the machine's memory is untouched");
    // Outside the window: everything but the tick count, a range at a time.
    const uint32_t outside[][2] = {
        {0, kTickCount},
        {kTickCount + kTickCountBytes, emu::kGraphicsMemory},
        {emu::kGraphicsMemory + emu::kGraphicsWindowBytes, emu::kAddressSpaceBytes},
    };
    for (const auto& [from, to] : outside) {
        fuzz::Check(std::memcmp(&after[from], &before[from], to - from) == 0,
                    "nothing outside the frame-buffer window changes");
    }
    const uint8_t* window = &after[emu::kGraphicsMemory];
    const uint8_t* windowBefore = &before[emu::kGraphicsMemory];
    if (std::memcmp(window, windowBefore, emu::kGraphicsWindowBytes) == 0) return 0;
    fuzz::Check(job.flags & kSelectFont, "with no font selected nothing is drawn");
    for (uint32_t at = 0; at < emu::kGraphicsWindowBytes; at += 8) {
        if (std::memcmp(window + at, windowBefore + at, 8) == 0) continue;
        for (uint32_t i = at; i < at + 8; ++i) {
            uint8_t colour = window[i];
            fuzz::Check(colour == windowBefore[i] || colour == kShadow || (colour >= bandFirst && colour <= bandLast),
                        "the renderer writes only the shadow and its band's colours");
        }
    }
    return 0;
}
