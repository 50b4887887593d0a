// The emulated PC: memory, the VGA (DAC, CRT controller, beam, scanout),
// the video and keyboard BIOS, the timer and the bits of DOS the program
// calls, all driven by one machine clock.
//
// Machine time (ns) moves on with every video-memory write and port
// access, at the costs in MachineConfig, and by waiting: a busy-wait loop
// calls Idle, which jumps to the next beam or timer event. A Clock relates
// machine time to wall time; frames go to a Display.
//
// Programs that show the show drive it through EmulatedPc
// (emulated_pc.h); the machine itself is for the emulated PC's own parts
// and for the tests that look inside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/emu/bios/mode_table.h"
#include "platform/emu/bus_observer.h"
#include "platform/emu/clock.h"
#include "platform/emu/frame.h"
#include "platform/emu/keyboard/key_queue.h"
#include "platform/emu/machine/inside.h"
#include "platform/emu/machine/memory.h"
#include "platform/emu/machine_config.h"
#include "platform/emu/run_result.h"
#include "platform/emu/vga/vga_adapter.h"
#include "platform/pc.h"

namespace emu {

// Machine time and what the frame-buffer store path updates.
struct Timeline {
    uint64_t now = 0;        // ns since power-on
    uint64_t nextEvent = 0;  // when the beam or the timer next needs attention
    uint64_t videoWrites = 0;
};

// Thrown by DOS's end-program function; RunProgram catches it.
struct ProgramExit {
    uint8_t code;
};

// Thrown when the display ends the run; RunProgram catches it.
struct RunStopped {};

struct Machine {
    explicit Machine(MachineConfig config = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    MachineConfig config;
    Memory memory;
    Vga vga;
    Timeline time;
    KeyQueue keys;  // typed by the host, taken at frame ends while a program runs

    Clock* clock = nullptr;      // none: time jumps
    Display* display = nullptr;  // may be none
    BusObserver* observer = nullptr;
    bool programRunning = false;
    uint64_t lastFrameEndNs = 0;  // when the beam last finished a frame
    uint64_t pacedToNs = 0;       // the machine time the clock last waited for

    // ---- host side ----
    // A key press on the host keyboard, as the keyboard BIOS takes it.
    void PressKey(HostKey key, KeyModifiers modifiers = {});
    // The presses in `keys` due by `dueByNs`: at a frame end, its time.
    void DeliverDueKeys(uint64_t dueByNs);
    // Machine time waits for wall time to reach `machineNs`; where the
    // program idles for a key the clock is told so (Clock::WaitForKey).
    void KeepPace(uint64_t machineNs, bool idleForKey = false);
    // Before the program looks at the keyboard (or at the flag Ctrl-Break
    // sets): the frame ends the machine ran through without waiting catch
    // up with wall time, so that every key typed by the last of them has
    // arrived, as if the machine had waited at each. `idleForKey`: the
    // keyboard BIOS idles until a key comes, and the clock is told so
    // (Clock::WaitForKey).
    void CatchUpBeforeKeyboard(bool idleForKey = false);
    // Stores a keystroke in the BIOS buffer; false when the buffer is full.
    bool StoreKeystroke(uint16_t keystroke);
    bool KeyboardBufferEmpty() const;
    uint8_t VideoMode() const { return VideoModeIn(memory); }
    // Text video memory of the current mode (B0000h for mode 7, else B8000h).
    uint32_t TextMemory() const { return TextMemoryFor(VideoMode()); }

    // ---- the program's primitives ----
    void Interrupt(uint8_t number, Registers& regs);
    uint8_t In(uint16_t port);
    void Out(uint16_t port, uint8_t value);
    uint8_t ReadFarByte(uint16_t segment, uint16_t offset);
    void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value);
    uint32_t TimerCount() const;  // PIT input clocks since power-on, mod 2^32
    void Idle();                  // machine time runs on to the next event
    void Spend(uint64_t ns);
    void RunDueEvents();

    // Host functions the program's interrupt vectors can point at.
    FarAddress AddressOfCallback(void (*callback)());

private:
    void PowerOn();
    void ScheduleNextEvent();
    void OnBeamLine(uint32_t line);
    void CallVector(uint8_t vector);

    void VideoBios(Registers& regs);     // interrupt 10h
    void KeyboardBios(Registers& regs);  // interrupt 16h
    void DosServices(Registers& regs);   // interrupt 21h
    void SetMode(uint8_t mode);
    void LoadTallTextFont();
    void WriteCharacter(uint8_t ch, uint8_t attribute, uint16_t count);
    void SetCursor(uint8_t page, uint8_t column, uint8_t row);
    uint16_t TakeKeystroke();

    uint64_t frameNumber = 0;
    uint32_t nextLine = 0;
    uint64_t nextLineNs = 0;
    uint64_t nextTick = 1;
    uint64_t nextTickNs = 0;
    std::vector<void (*)()> callbacks;
};

// Runs `program` on `machine` until it ends through DOS (or returns, which
// ends a .COM program with 0), or the display ends the run. The program's
// variables start at zero in every run.
RunResult RunProgram(Machine& machine, void (*program)());

}  // namespace emu
