// The PC primitives: the few things the platform services need from the
// machine underneath them. Everything in vga.cpp and services.cpp is built
// on these and nothing else, so the same services run on a real PC (the
// primitives are single instructions, src/platform/dos) and on the
// emulated PC (src/platform/emu).
//
// Freestanding: nothing beyond <stdint.h>, no heap, no exceptions.
#pragma once

#include <stdint.h>

#include "platform/registers.h"

const uint16_t kCarryFlag = 0x0001;
const uint16_t kZeroFlag = 0x0040;

// A real-mode far address.
struct FarAddress {
    uint16_t segment;
    uint16_t offset;
};

// int `number` with `regs`; the results come back in `regs`.
void CallInterrupt(uint8_t number, Registers& regs);

uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);

uint8_t ReadFarByte(uint16_t segment, uint16_t offset);
uint16_t ReadFarWord(uint16_t segment, uint16_t offset);
void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value);
void WriteFarWord(uint16_t segment, uint16_t offset, uint16_t value);

// The system timer: counts of the PIT's 1,193,182 Hz input clock since an
// arbitrary moment, wrapping at 2^32 (about once an hour). Differences of
// two readings are exact at any CPU speed.
const uint32_t kTimerHz = 1193182;
uint32_t ReadTimerCount();

// Called once in every round of a busy-wait loop (a pause, a retrace wait,
// the key wait). A real PC does nothing here; the emulated PC lets machine
// time run on to the next moment at which anything the loop reads can
// change, so the host does not spin.
void IdleWhileWaiting();

// The program's interrupt 1Bh (Ctrl-Break) handler: it notes the break
// and does nothing else. Hooked by StartServices.
FarAddress CtrlBreakHandlerAddress();
// True when the handler has run since the last call, which forgets it.
// The flag behind it is program state: clear when the program starts.
bool TakeCtrlBreak();

// Program-wide variables that must start at zero in every run are kept
// together in this section: on DOS it is part of the BSS that the start-up
// code clears, on the emulated PC the loader clears it before each run.
#define PROGRAM_STATE __attribute__((section("program_state")))

// WriteFrameBufferByte(offset, colour): the one hot-path primitive, a store
// into the 64 KiB window at segment A000h. FillFrameBuffer(offset, count,
// colour): `count` such stores of one colour from `offset` upward (the
// offset wrapping inside the window), exactly as that many
// WriteFrameBufferByte calls would make them, as one string instruction.
// Inline on every platform, like whatever else a platform makes inline:
// its own header supplies them.
#if defined(ZINTHOS_ON_DOS)
#include "platform/dos/inline_primitives.h"
#else
#include "platform/emu/machine/inline_primitives.h"
#endif
