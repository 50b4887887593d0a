// Host key presses at any machine times during a whole show on the
// virtual clock.
//
// Input: presses of 6 bytes each, in any order (they are sorted by time):
//   byte 0    the key: HostKey number modulo the number of keys (None to Pause)
//   byte 1    bit 0 Shift, bit 1 Ctrl, bit 2 Alt, bit 3 CapsLock on
//             (Ctrl with Pause is Ctrl-Break)
//   bytes 2-5 the machine time in microseconds, little-endian, modulo the
//             span from power-on to two frames after the show starts
//             waiting for its key
//
// Checked: after every press the BIOS keyboard buffer is a sound ring in
// the BIOS data area holding at most 15 keystrokes. Up to the moment the
// show first asks the keyboard BIOS for a key (right after the exit
// prompt's seventeenth letter) the show does on the buses exactly what it
// does without keys: the same interrupts with the same registers, the same
// port writes, the same pictures in video memory at each frame's end, all
// at the same machine times. Then, when a press has stored a keystroke or
// typed Ctrl-Break, the program ends right away (right after the wait
// began, or after the frame end that delivered the first such press if
// that came later) with 255 if a Ctrl-Break was delivered and 0 if not;
// with no such press the show keeps waiting.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/bios_data_area.h"
#include "platform/emu/emulated_pc.h"
#include "platform/emu/keyboard/key_queue.h"
#include "platform/emu/keyboard/keymap.h"
#include "platform/emu/machine/machine.h"
#include "platform/emu/machine/memory.h"
#include "platform/emu/vga/beam.h"
#include "show/show.h"

namespace {

using emu::HostKey;

constexpr uint8_t kKeyboardBios = 0x16;
constexpr size_t kPressBytes = 6;
constexpr int kKeys = int(HostKey::Pause) + 1;
constexpr uint64_t kUsNs = 1000;

// The BIOS keyboard buffer: 16 word slots from 0040:001E, one always free.
constexpr uint16_t kBufferStart = kBdaKeyboardBuffer;
constexpr uint16_t kBufferEnd = kBdaKeyboardBuffer + 32;
constexpr uint16_t kMostKeystrokes = 15;

// From the keystroke that ends the wait to the program's end: the farewell,
// the mode set and the exit take some 11 us of machine time.
constexpr uint64_t kEndingNs = 100'000;

// One thing the program did, with its machine time.
struct Event {
    enum Kind : uint8_t { Interrupt, PortWrite, Picture };
    uint64_t atNs;
    Kind kind;
    uint64_t value;  // the interrupt and its registers, port and value, or the picture's hash
    bool operator==(const Event&) const = default;
};

uint64_t Mix(uint64_t hash, uint64_t word) {
    hash ^= word;
    hash *= 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

uint64_t HashBytes(const uint8_t* bytes, size_t size) {
    uint64_t hash = size;
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = Mix(hash, word);
    }
    return hash;
}

// Records the program's timeline up to the key wait, or compares it with
// a recorded one as it goes.
struct Timeline : emu::BusObserver {
    const emu::EmulatedPc& pc;
    const std::vector<Event>* reference = nullptr;  // none: record into `events`
    std::vector<Event> events;
    size_t matched = 0;
    bool waitBegan = false;
    uint64_t waitNs = 0;
    uint64_t videoWritesHashed = ~uint64_t{0};

    explicit Timeline(const emu::EmulatedPc& pc) : pc(pc) {}

    void Add(Event event) {
        if (waitBegan) return;
        if (!reference) {
            events.push_back(event);
            return;
        }
        fuzz::Check(matched < reference->size() && (*reference)[matched] == event,
                    "the show does on the buses what it does without keys");
        ++matched;
    }
    void Interrupt(uint8_t number, const Registers& r) override {
        if (number == kKeyboardBios && !waitBegan) {
            waitBegan = true;
            waitNs = pc.Now();
            if (!reference) throw emu::RunStopped{};  // the reference ends at its key wait
            fuzz::Check(matched == reference->size(),
                        "the show reaches its key wait having done all it does without keys");
            return;
        }
        uint64_t value = number;
        for (uint16_t word : {r.ax, r.bx, r.cx, r.dx, r.bp, r.ds, r.es, r.flags}) value = Mix(value, word);
        Add({pc.Now(), Event::Interrupt, value});
    }
    void PortWritten(uint16_t port, uint8_t value) override {
        Add({pc.Now(), Event::PortWrite, uint64_t{port} << 8 | value});
    }
    // At each frame's end: what video memory holds, when it has changed.
    void FrameEnded() {
        if (pc.VideoWrites() == videoWritesHashed) return;
        videoWritesHashed = pc.VideoWrites();
        const uint8_t* memory = pc.MemoryNow().data();
        uint64_t hash = HashBytes(memory + emu::kGraphicsMemory, emu::kGraphicsWindowBytes);
        hash = Mix(hash, HashBytes(memory + emu::kColourTextMemory, emu::kTextMemoryBytes));
        Add({pc.Now(), Event::Picture, hash});
    }
};

void CheckKeyboardBuffer(const emu::EmulatedPc& pc) {
    auto word = [&](uint16_t field) {
        const uint32_t at = emu::LinearAddress(kBiosDataSegment, field);
        return uint16_t(pc.MemoryNow()[at] | pc.MemoryNow()[at + 1] << 8);
    };
    uint16_t start = word(kBdaKeyboardBufferStart), end = word(kBdaKeyboardBufferEnd);
    uint16_t head = word(kBdaKeyboardHead), tail = word(kBdaKeyboardTail);
    fuzz::Check(start == kBufferStart && end == kBufferEnd, "the keyboard buffer stays where the BIOS put it");
    auto inRing = [&](uint16_t slot) { return slot >= start && slot < end && (slot - start) % 2 == 0; };
    fuzz::Check(inRing(head) && inRing(tail), "head and tail point at slots of the buffer");
    uint16_t held = static_cast<uint16_t>(((tail - head + (end - start)) % (end - start)) / 2);
    fuzz::Check(held <= kMostKeystrokes, "the keyboard buffer holds at most 15 keystrokes");
}

// Notes when each press arrives and looks at the keyboard buffer after
// each: a press's effect shows at the next press or the next frame end,
// whichever comes first.
struct CheckedPresses : emu::BusObserver, emu::Display {
    CheckedPresses(const emu::EmulatedPc& pc, Timeline& timeline) : pc(pc), timeline(timeline) {}
    const emu::EmulatedPc& pc;
    Timeline& timeline;
    std::vector<uint64_t> deliveredNs;
    uint64_t stopAtNs = ~uint64_t{0};

    // The timeline sees every bus event; the presses only add their own.
    void Interrupt(uint8_t number, const Registers& r) override { timeline.Interrupt(number, r); }
    void PortWritten(uint16_t port, uint8_t value) override { timeline.PortWritten(port, value); }
    void KeyArrived(emu::HostKey, emu::KeyModifiers) override {
        if (!deliveredNs.empty()) CheckKeyboardBuffer(pc);
        deliveredNs.push_back(pc.Now());
    }
    bool FrameDone(const emu::Frame&) override {
        if (!deliveredNs.empty()) CheckKeyboardBuffer(pc);
        timeline.FrameEnded();
        return pc.Now() < stopAtNs;
    }
};

struct Reference {
    std::vector<Event> events;
    uint64_t waitNs;
};

// The show without keys, up to its key wait.
const Reference& ReferenceRun() {
    static const Reference reference = [] {
        auto pc = std::make_unique<emu::EmulatedPc>();
        Timeline timeline(*pc);
        CheckedPresses presses(*pc, timeline);
        pc->Observe(&presses);
        pc->Run(RunShow, presses);
        if (!timeline.waitBegan) fuzz::Fail("the show without keys reaches its key wait");
        return Reference{std::move(timeline.events), timeline.waitNs};
    }();
    return reference;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Reference& reference = ReferenceRun();
    // Presses up to two frames into the wait; the run is stopped two frames
    // after the last of them could have arrived.
    const uint64_t pressSpanUs = (reference.waitNs + 2 * emu::kFrameNs) / kUsNs;
    const uint64_t stopAtNs = pressSpanUs * kUsNs + 2 * emu::kFrameNs;

    fuzz::Input input{data, size};
    std::vector<emu::TimedKeyPress> script;
    while (input.Left() >= kPressBytes) {
        HostKey key = static_cast<HostKey>(input.Byte() % kKeys);
        uint8_t bits = input.Byte();
        emu::KeyModifiers modifiers{bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8)};
        uint64_t atNs = input.Dword() % pressSpanUs * kUsNs;
        script.push_back({atNs, key, modifiers});
    }
    // The order in which they arrive, to match them with their arrivals.
    std::stable_sort(script.begin(), script.end(), [](const auto& a, const auto& b) { return a.atNs < b.atNs; });

    auto pc = std::make_unique<emu::EmulatedPc>();
    for (const emu::TimedKeyPress& press : script) pc->TypeKey(press.atNs, press.key, press.modifiers);
    Timeline timeline(*pc);
    timeline.reference = &reference.events;
    CheckedPresses presses(*pc, timeline);
    presses.stopAtNs = stopAtNs;
    pc->Observe(&presses);
    emu::RunResult result = pc->Run(RunShow, presses);
    if (!presses.deliveredNs.empty()) CheckKeyboardBuffer(*pc);

    fuzz::Check(timeline.waitBegan && timeline.waitNs == reference.waitNs,
                "the key wait begins when it does without keys");
    std::optional<uint64_t> firstKeystrokeNs;
    bool ctrlBreak = false;
    for (size_t i = 0; i < presses.deliveredNs.size(); ++i) {
        const auto& press = script[i];
        emu::KeyAction action = emu::KeyActionFor(press.key, press.modifiers);
        if (action.kind == emu::KeyAction::Nothing) continue;
        if (!firstKeystrokeNs) firstKeystrokeNs = presses.deliveredNs[i];
        ctrlBreak |= action.kind == emu::KeyAction::CtrlBreak;
    }
    if (!firstKeystrokeNs) {
        fuzz::Check(!result.exited, "with no keystroke the show keeps waiting");
        return 0;
    }
    fuzz::Check(result.exited, "a keystroke ends the show");
    fuzz::Check(result.exitCode == (ctrlBreak ? 255 : 0), "the exit code is 255 after Ctrl-Break, else 0");
    uint64_t endsFrom = std::max(reference.waitNs, *firstKeystrokeNs);
    fuzz::Check(result.endNs >= endsFrom && result.endNs - endsFrom <= kEndingNs,
                "the show ends right after its exit prompt, or right after the key that came later");
    return 0;
}
