// The emulated PC as a program that shows the show drives it: power it on,
// type keys at machine times, run the program, receive every finished
// frame. This header and the value types it hands out (frame.h,
// host_keys.h, clock.h, machine_config.h, bus_observer.h, run_result.h,
// colour.h, frame_rate.h, font_tables.h) are all a program sees of the
// machine; its memory, the VGA, the BIOS and the beam stay behind it, and
// a program's build refuses their headers.
//
//   emu::EmulatedPc pc;                        // powered on, at the DOS prompt
//   pc.TypeKey(4'000'000'000, emu::HostKey::Space);
//   emu::RunResult result = pc.RunShow(display);
//
// Machine time is in nanoseconds since power-on. The run goes as fast as
// the host can go, unless a Clock holds it to wall time. All calls but
// TypeKeyNow come on the thread that runs the machine; a run blocks that
// thread until the program ends, so a host that must not block (a browser
// page) gives its Clock a way to yield.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/emu/bus_observer.h"
#include "platform/emu/clock.h"
#include "platform/emu/frame.h"
#include "platform/emu/host_keys.h"
#include "platform/emu/machine_config.h"
#include "platform/emu/run_result.h"

namespace emu {

struct Machine;

class EmulatedPc {
public:
    explicit EmulatedPc(MachineConfig config = {});
    ~EmulatedPc();
    EmulatedPc(const EmulatedPc&) = delete;
    EmulatedPc& operator=(const EmulatedPc&) = delete;

    // A key press on the host keyboard at machine time `atNs`. It reaches
    // the keyboard BIOS at the first frame end at or after that time, as
    // the keyboard's interrupt comes between two of the program's
    // instructions; presses due at the same frame end arrive in time order,
    // and in the order typed where their times are equal. Keys may be typed
    // before the run or during it (from the Display, the Clock or the bus
    // observer); none arrives once the program has ended.
    void TypeKey(uint64_t atNs, HostKey key, KeyModifiers modifiers = {});
    // A key press on the host keyboard now, from any thread, for a run on
    // a Clock that keeps to wall time: it is typed at the next frame end,
    // or, should the program look at the keyboard first, at the frame end
    // the clock catches up with then; so it reaches the program as if the
    // machine had waited for wall time at every frame end. False: the
    // keyboard's inbox, which holds the keys typed since the machine last
    // took them, is full; this one is lost.
    bool TypeKeyNow(HostKey key, KeyModifiers modifiers = {});
    // A key typed at the DOS prompt: it is in the BIOS's buffer when the
    // program starts.
    void TypeKeyBeforeStart(HostKey key, KeyModifiers modifiers = {});

    // Sees every interrupt, port access and key arrival from now on; none
    // by default, and none again with nullptr.
    void Observe(BusObserver* observer);

    // Runs the show from its start (its variables cleared) until it ends
    // through DOS, or the display returns false. With a clock, machine time
    // waits for wall time whenever someone could tell (see Clock::WaitUntil);
    // without one it runs virtually, as fast as the host can run it. The
    // display takes every frame either way.
    RunResult RunShow(Display& display, Clock* clock = nullptr);
    // The same for any program built on the PC primitives (the tests' own).
    RunResult Run(void (*program)(), Display& display, Clock* clock = nullptr);

    // After a run: the beam finishes the frame it was scanning when the
    // program ended and hands it to `display`, so that its lower rows show
    // what the program drew last.
    void FinishFrame(Display& display);

    // The screen as the beam would draw it now: the DOS prompt before a
    // run, what the program left behind after it.
    Frame ScreenNow() const;

    uint64_t Now() const;
    // The first frame end at or after machine time `ns`: when a key typed
    // then reaches the keyboard.
    static uint64_t FrameEndAtOrAfter(uint64_t ns);
    uint8_t VideoMode() const;
    // For observers that describe what the program drew: the count of
    // video-memory writes so far, and the memory itself, the real-mode
    // megabyte by linear address.
    uint64_t VideoWrites() const;
    std::span<const uint8_t> MemoryNow() const;

private:
    std::unique_ptr<Machine> machine;
};

}  // namespace emu
