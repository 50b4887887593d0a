/*
 * Drives an emulated PC by its own machine time: port accesses, far accesses to video memory and
 * idling move the time on, and when it reaches the nearest event RunDueEvents plays the beam lines
 * and timer ticks that are due. At the end of the shown lines the machine meets the host: it keeps
 * pace with the clock, hands over the picture and takes in keys. Interrupts go to the built-in
 * BIOS and DOS services or, through the vector table in emulated memory, to registered callbacks.
 * The constructor powers the machine on, which sets up memory and the event schedule.
 */
#include "platform/emu/machine/machine.h"

#include <algorithm>
#include <cstring>

#include "platform/bios_data_area.h"
#include "platform/emu/bios/bios_layout.h"
#include "platform/emu/bios/rom_fonts.h"
#include "platform/emu/machine/exact_scaling.h"
#include "platform/emu/vga/beam.h"
#include "platform/interrupts.h"

namespace emu {

namespace {

// The PIT's input clock and the BIOS tick it divides down to: 1,193,182 Hz
// / 65536 = 18.2065 ticks a second.
constexpr uint64_t kPitHz = 1'193'182;
constexpr uint64_t kPitCountsPerTick = 65536;

constexpr uint64_t kNsPerSecond = 1'000'000'000;

uint64_t PitCountsAt(uint64_t ns) { return ScaleDown(ns, kPitHz, kNsPerSecond); }

// Rounded up where PitCountsAt rounds down, so that at this time the count has really reached the
// tick. Tick 1 falls at 54,925,401.15 ns and becomes 54,925,402; one nanosecond earlier
// PitCountsAt still gives 65535.
uint64_t TimeOfTick(uint64_t tick) { return ScaleUp(tick * kPitCountsPerTick, kNsPerSecond, kPitHz); }

}  // namespace

Font8x8 MachineConfig::BuiltInFont8x8() {
    Font8x8 font;
    std::memcpy(font.data(), kRomFont8x8, font.size());
    return font;
}

Font8x16 MachineConfig::BuiltInFont8x16() {
    Font8x16 font;
    std::memcpy(font.data(), kRomFont8x16, font.size());
    return font;
}

Machine::Machine(MachineConfig machineConfig) : config(std::move(machineConfig)) {
    vga.scanout.keepRgb = config.frameRgb;
    PowerOn();
}

void Machine::PowerOn() {
    // Every interrupt vector points at an IRET in the system BIOS.
    memory.LoadRom(kIretStub, &kIretOpcode, 1);
    for (uint32_t vector = 0; vector < 256; ++vector) {
        // A vector takes four bytes, offset word first, then segment: vector 1Ch lies at 70h and
        // 72h.
        memory.WriteWord(vector * 4, kIretStubOffset);
        memory.WriteWord(vector * 4 + 2, kSystemBiosSegment);
    }
    memory.LoadRom(LinearAddress(kVideoBiosSegment, kFont8x8Offset), config.font8x8.data(), kFont8x8Bytes);
    memory.LoadRom(LinearAddress(kVideoBiosSegment, kFont8x16Offset), config.font8x16.data(), kFont8x16Bytes);

    const uint32_t bda = LinearAddress(kBiosDataSegment, 0);
    memory.WriteWord(bda + kBdaKeyboardBufferStart, kBdaKeyboardBuffer);
    memory.WriteWord(bda + kBdaKeyboardBufferEnd, kBdaKeyboardBuffer + kKeyboardSlots * 2);
    // Head equal to tail means an empty buffer.
    memory.WriteWord(bda + kBdaKeyboardHead, kBdaKeyboardBuffer);
    memory.WriteWord(bda + kBdaKeyboardTail, kBdaKeyboardBuffer);

    SetMode(config.startupMode);
    if (config.startupTallText) LoadTallTextFont();

    // The DOS prompt that started the program, and the cursor below it.
    if (IsTextMode(VideoMode())) {
        uint16_t columns = memory.ReadWord(bda + kBdaColumns);
        uint8_t row = 0;
        for (const std::string& line : config.startupScreen) {
            for (size_t column = 0; column < line.size() && column < columns; ++column) {
                // A text cell is two bytes, and only the character byte is written, so the
                // attribute stays as it was. In 80 columns, row 1, column 2 lies at byte (80 + 2)
                // * 2 = 164. Characters beyond the last column are cut off.
                memory.Write(TextMemory() + (row * columns + column) * 2, uint8_t(line[column]));
            }
            ++row;
        }
        SetCursor(0, 0, row);
    }

    nextLine = 0;
    // The first beam event is due at time 0, so the first Spend or Idle starts a frame; the first
    // tick comes one full period later.
    nextLineNs = 0;
    nextTick = 1;
    nextTickNs = TimeOfTick(1);
    ScheduleNextEvent();
}

// ---- time ----

void Machine::Spend(uint64_t ns) {
    time.now += ns;
    if (time.now >= time.nextEvent) RunDueEvents();
}

void Machine::Idle() {
    // The maximum keeps time from running backwards if the event is already overdue.
    time.now = std::max(time.now, time.nextEvent);
    RunDueEvents();
}

void Machine::ScheduleNextEvent() { time.nextEvent = std::min(nextLineNs, nextTickNs); }

void Machine::RunDueEvents() {
    // One large Spend may pass several events; they run one after another in time order, each with
    // its own scheduled time.
    while (time.now >= time.nextEvent) {
        // A tick and a line due at the same moment both run in this round, the tick first, because
        // nextEvent keeps its old value until both have been checked.
        if (nextTickNs <= time.nextEvent) {
            memory.WriteWord(LinearAddress(kBiosDataSegment, kBdaTimerTicks), uint16_t(nextTick));
            memory.WriteWord(LinearAddress(kBiosDataSegment, kBdaTimerTicks + 2), uint16_t(nextTick >> 16));
            nextTickNs = TimeOfTick(++nextTick);
        }
        if (nextLineNs <= time.nextEvent) {
            uint32_t line = nextLine;
            if (line == 0) vga.scanout.BeginFrame(vga, memory, frameNumber, nextLineNs);
            // The next line at which anything happens: a band start, the end
            // of the shown area, the retrace's start and end, the next frame.
            if (line < kVisibleLines) {
                uint32_t band = vga.scanout.linesPerSlice;
                nextLine = std::min(kVisibleLines, (line / band + 1) * band);
            } else if (line < kRetraceStartLine) {
                nextLine = kRetraceStartLine;
            } else if (line < kRetraceEndLine) {
                nextLine = kRetraceEndLine;
            } else {
                nextLine = kLinesPerFrame;
            }
            if (nextLine == kLinesPerFrame) {
                nextLine = 0;
                ++frameNumber;
            }
            nextLineNs = TimeOfLine(frameNumber, nextLine);
            // The schedule moves on before OnBeamLine runs, so code there that spends machine
            // time, or leaves by an exception, does not meet the same line again.
            ScheduleNextEvent();
            OnBeamLine(line);
            continue;
        }
        ScheduleNextEvent();
    }
}

// The retrace's start and end need no work here, but as events they are points where Idle stops.
void Machine::OnBeamLine(uint32_t line) {
    if (line < kVisibleLines) {
        vga.scanout.SampleSlice(vga, memory, time.videoWrites, line / vga.scanout.linesPerSlice);
    } else if (line == kVisibleLines) {
        // The frame is finished: wall time catches up with it if it shows
        // something new, the display takes it, and the keys typed by then
        // arrive. Through frames that repeat the one before the machine
        // may run ahead of wall time: nobody sees the difference, and the
        // keys typed meanwhile catch up before the program looks for them.
        vga.scanout.EndFrame(time.now);
        lastFrameEndNs = time.now;
        if (vga.scanout.frame.changed) KeepPace(time.now);
        // A display that answers false ends the run: the exception unwinds through whatever spent
        // the time.
        if (display && !display->FrameDone(vga.scanout.frame)) throw RunStopped{};
        keys.TakeInbox(time.now);
        if (programRunning) DeliverDueKeys(time.now);
    }
}

void Machine::KeepPace(uint64_t machineNs, bool idleForKey) {
    if (clock && idleForKey) clock->WaitForKey(machineNs);
    if (clock && !idleForKey) clock->WaitUntil(machineNs);
    pacedToNs = machineNs;
}

// Makes up the waiting that unchanged frames skipped. If frames ended at 14, 28 and 42 ms and only
// the first showed something new, pacedToNs is 14 ms and this waits until 42 ms. The keys are
// stamped with that frame end, the moment wall time was matched to. A second call before the next
// frame end returns at once.
void Machine::CatchUpBeforeKeyboard(bool idleForKey) {
    // Without a clock every key was typed for its machine time beforehand.
    if (!clock || pacedToNs >= lastFrameEndNs) return;
    KeepPace(lastFrameEndNs, idleForKey);
    keys.TakeInbox(lastFrameEndNs);
    if (programRunning) DeliverDueKeys(lastFrameEndNs);
}

// The count wraps at 32 bits, after about an hour of machine time; unsigned differences between
// two counts stay right across the wrap.
uint32_t Machine::TimerCount() const { return static_cast<uint32_t>(PitCountsAt(time.now)); }

// ---- buses ----

uint8_t Machine::In(uint16_t port) {
    // The time is spent first, so due events have run and the status port shows the beam where it
    // stands at the end of the access.
    Spend(config.portAccessNs);
    uint8_t value = 0xFF;  // nothing answers
    switch (port) {
    case kDacReadAddressPort:
    case kDacWriteAddressPort:
    case kDacDataPort: value = vga.dac.Read(port); break;
    case kInputStatus1Colour:
    case kInputStatus1Mono: value = InputStatusAt(time.now); break;
    case kCrtcIndexColour:
    case kCrtcIndexMono: value = vga.crtc.index; break;
    case kCrtcIndexColour + 1:
    case kCrtcIndexMono + 1: value = vga.crtc.ReadData(); break;
    }
    if (observer) observer->PortRead(port, value);
    return value;
}

void Machine::Out(uint16_t port, uint8_t value) {
    Spend(config.portAccessNs);
    switch (port) {
    case kDacReadAddressPort:
    case kDacWriteAddressPort:
    case kDacDataPort:
        vga.dac.Write(port, value);
        // Only the data port changes colours; setting an address does not count as a write.
        if (port == kDacDataPort) ++vga.dacWrites;
        break;
    case kCrtcIndexColour:
    case kCrtcIndexMono: vga.crtc.WriteIndex(value); break;
    case kCrtcIndexColour + 1:
    case kCrtcIndexMono + 1: vga.crtc.WriteData(value); break;
    }
    if (observer) observer->PortWritten(port, value);
}

uint8_t Machine::ReadFarByte(uint16_t segment, uint16_t offset) {
    uint32_t address = LinearAddress(segment, offset);
    // A read from video memory costs as much as a write, and events that fall due run before the
    // byte is fetched.
    if (IsVideoMemory(address)) Spend(config.videoWriteNs);
    return memory.Read(address);
}

void Machine::WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value) {
    uint32_t address = LinearAddress(segment, offset);
    // The byte and the write count are in place before time moves on, so a slice sampled by an
    // event in Spend already includes this write.
    memory.Write(address, value);
    if (IsVideoMemory(address)) {
        ++time.videoWrites;
        Spend(config.videoWriteNs);
    }
}

// ---- interrupts ----

void Machine::Interrupt(uint8_t number, Registers& regs) {
    if (observer) observer->Interrupt(number, regs);
    switch (number) {
    // These three services answer whatever their vectors hold; other numbers go through the table.
    case kVideoBiosInterrupt: VideoBios(regs); break;
    case kKeyboardBiosInterrupt: KeyboardBios(regs); break;
    case kDosInterrupt: DosServices(regs); break;
    default: CallVector(number); break;
    }
    // Not reached when a service throws, as DOS function 4Ch does.
    if (observer) observer->InterruptDone(number, regs);
}

// Gives a host function an address that fits in a vector: the segment is the system BIOS's and the
// offset encodes the index in `callbacks`, so the third function gets kCallbackOffset + 2. Asking
// again for the same function returns the same address, and entries must keep their places, since
// vectors in memory refer to them.
FarAddress Machine::AddressOfCallback(void (*callback)()) {
    auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    size_t index = found - callbacks.begin();
    if (found == callbacks.end()) callbacks.push_back(callback);
    return FarAddress{kSystemBiosSegment, static_cast<uint16_t>(kCallbackOffset + index)};
}

void Machine::CallVector(uint8_t vector) {
    uint16_t offset = memory.ReadWord(vector * 4);
    uint16_t segment = memory.ReadWord(vector * 4 + 2);
    if (segment != kSystemBiosSegment || offset < kCallbackOffset) return;  // the BIOS's IRET
    size_t index = offset - kCallbackOffset;
    // An offset past the last registered callback does nothing.
    if (index < callbacks.size()) callbacks[index]();
}

void Machine::DosServices(Registers& regs) {
    // AX = 251Ch splits into function 25h and vector 1Ch. A vector read with 35h can be put back
    // unchanged with 25h, callback addresses included.
    uint8_t function = static_cast<uint8_t>(regs.ax >> 8);
    uint8_t vector = static_cast<uint8_t>(regs.ax);
    switch (function) {
    case 0x25:  // set interrupt vector AL to DS:DX
        memory.WriteWord(vector * 4, regs.dx);
        memory.WriteWord(vector * 4 + 2, regs.ds);
        break;
    case 0x35:  // get interrupt vector AL into ES:BX
        regs.bx = memory.ReadWord(vector * 4);
        regs.es = memory.ReadWord(vector * 4 + 2);
        break;
    case 0x4C:  // end the program with code AL
        throw ProgramExit{static_cast<uint8_t>(regs.ax)};
    }
}

}  // namespace emu
