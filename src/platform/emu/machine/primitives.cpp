// The PC primitives on the emulated PC, and the loader that runs a program
// on a machine.
#include <cstring>

#include "platform/emu/machine/machine.h"
#include "show/advert_table.h"

namespace emu {

FrameBufferPath frameBufferPath;

namespace {

Machine* running = nullptr;  // the machine the program runs on

// The program's variables (see PROGRAM_STATE); the linker marks the
// section's bounds.
extern "C" char __start_program_state[] __attribute__((weak));
extern "C" char __stop_program_state[] __attribute__((weak));

void ClearProgramState() {
    if (__start_program_state && __stop_program_state) {
        std::memset(__start_program_state, 0, size_t(__stop_program_state - __start_program_state));
    }
}

// The program's interrupt 1Bh handler notes the break here.
volatile uint8_t ctrlBreakFlag PROGRAM_STATE;
void SetCtrlBreakFlag() { ctrlBreakFlag = 1; }

}  // namespace

void RunDueEvents() { running->RunDueEvents(); }

RunResult RunProgram(Machine& machine, void (*program)()) {
    Machine* outer = running;
    FrameBufferPath outerPath = frameBufferPath;
    const AdvertTable* outerAdvert = showAdvert;
    running = &machine;
    showAdvert = &machine.config.advert;
    frameBufferPath = {machine.memory.bytes.data() + kGraphicsMemory, &machine.time.now, &machine.time.nextEvent,
                       &machine.time.videoWrites, machine.config.videoWriteNs};
    ClearProgramState();

    RunResult result;
    Clock* clock = machine.clock;
    machine.programRunning = true;
    // The run starts in step with wall time.
    machine.lastFrameEndNs = machine.pacedToNs = machine.time.now;
    try {
        if (clock) clock->Start();
        program();
        result.exited = true;  // a .COM program that returns ends with 0
    } catch (const ProgramExit& exit) {
        result.exited = true;
        result.exitCode = exit.code;
    } catch (const RunStopped&) {
        result.exited = false;
    }
    machine.programRunning = false;
    if (result.exited && clock) clock->WaitUntil(machine.time.now);
    result.endNs = machine.time.now;
    running = outer;
    frameBufferPath = outerPath;
    showAdvert = outerAdvert;
    return result;
}

}  // namespace emu

using emu::running;

void CallInterrupt(uint8_t number, Registers& regs) { running->Interrupt(number, regs); }
uint8_t ReadPort(uint16_t port) { return running->In(port); }
void WritePort(uint16_t port, uint8_t value) { running->Out(port, value); }

uint8_t ReadFarByte(uint16_t segment, uint16_t offset) { return running->ReadFarByte(segment, offset); }

uint16_t ReadFarWord(uint16_t segment, uint16_t offset) {
    uint8_t low = running->ReadFarByte(segment, offset);
    return uint16_t(low | running->ReadFarByte(segment, uint16_t(offset + 1)) << 8);
}

void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value) { running->WriteFarByte(segment, offset, value); }

void WriteFarWord(uint16_t segment, uint16_t offset, uint16_t value) {
    running->WriteFarByte(segment, offset, uint8_t(value));
    running->WriteFarByte(segment, uint16_t(offset + 1), uint8_t(value >> 8));
}

uint32_t ReadTimerCount() {
    // A timer read on a PC is a latch command and two count reads.
    running->Spend(3 * uint64_t{running->config.portAccessNs});
    uint32_t count = running->TimerCount();
    if (running->observer) running->observer->TimerRead(count);
    return count;
}

void IdleWhileWaiting() { running->Idle(); }

bool TakeCtrlBreak() {
    running->CatchUpBeforeKeyboard();
    if (!emu::ctrlBreakFlag) return false;
    emu::ctrlBreakFlag = 0;
    return true;
}

FarAddress CtrlBreakHandlerAddress() { return running->AddressOfCallback(&emu::SetCtrlBreakFlag); }
