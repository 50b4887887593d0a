// The host's key presses on their way to the emulated keyboard, each with
// the machine time it was typed at. The keyboard raises its interrupt
// between two of the program's instructions; the machine takes the
// presses that are due at every frame end, and before the program looks
// at the keyboard on a real-time run.
//
// A host whose keys come on another thread than the machine's (a window's
// event loop, a network reader) hands them to the inbox as they come; the
// machine gives them their machine time when it next takes the inbox.
// The inbox is bounded, so that a flood of keys (from the network, say)
// costs no more than that; a host that sends more between two takes loses
// the rest, as the BIOS's buffer would.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/emu/host_keys.h"
#include "platform/emu/machine/inside.h"

namespace emu {

struct TimedKeyPress {
    uint64_t atNs;
    HostKey key;
    KeyModifiers modifiers;
};

struct KeyQueue {
    std::vector<TimedKeyPress> presses;  // in time order; those before `delivered` are gone
    size_t delivered = 0;

    // After every press due at the same time or earlier.
    void Add(const TimedKeyPress& press);
    // The next press due at or before `nowNs`, if there is one.
    bool TakeDue(uint64_t nowNs, TimedKeyPress& press);

    // The longest the machine goes without taking the inbox is its
    // longest wait for wall time, the show's 5.5 s hold: a held key's
    // auto-repeat (about 30 a second) fills a sixth of this meanwhile, and
    // a Ctrl-Break typed after it still gets in.
    static constexpr size_t kInboxPresses = 1024;
    // From any thread; false when the inbox is full and the press is lost.
    bool AddToInbox(HostKey key, KeyModifiers modifiers);
    // On the machine's thread: the presses in the inbox, in the order they
    // came, typed at machine time `atNs`.
    void TakeInbox(uint64_t atNs);

private:
    struct InboxPress {
        HostKey key;
        KeyModifiers modifiers;
    };
    // Held for a few stores at a time. (std::mutex would do as well, but
    // brings the exception machinery of its failures into the web page's
    // build: a fifth more code.)
    std::atomic_flag inboxBusy;
    std::array<InboxPress, kInboxPresses> inbox;
    size_t inboxCount = 0;
    std::array<InboxPress, kInboxPresses> taking;  // the inbox's presses on their way in
};

}  // namespace emu
