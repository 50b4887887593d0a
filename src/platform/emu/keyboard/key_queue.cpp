/*
 * Keeps timed presses sorted behind a cursor and brings untimed ones from other threads in through
 * a fixed-size inbox under a spin lock. TakeInbox copies the inbox out, gives each press the same
 * time and inserts it with Add; TakeDue then releases what is due.
 */
#include "platform/emu/keyboard/key_queue.h"

#include <algorithm>

namespace emu {

void KeyQueue::Add(const TimedKeyPress& press) {
    // Searching from `delivered` keeps a late-added press with an early time among those still to
    // come.
    auto at = std::upper_bound(presses.begin() + ptrdiff_t(delivered), presses.end(), press.atNs,
                               [](uint64_t t, const TimedKeyPress& p) { return t < p.atNs; });
    presses.insert(at, press);
}

bool KeyQueue::TakeDue(uint64_t nowNs, TimedKeyPress& press) {
    if (delivered == presses.size() || presses[delivered].atNs > nowNs) return false;
    press = presses[delivered++];
    // A long run types many keys: the queue keeps only those still to come.
    if (delivered == presses.size()) {
        presses.clear();
        delivered = 0;
    }
    return true;
}

namespace {

struct SpinLock {
    explicit SpinLock(std::atomic_flag& busy) : busy(busy) {
        while (busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~SpinLock() { busy.clear(std::memory_order_release); }
    std::atomic_flag& busy;
};

}  // namespace

bool KeyQueue::AddToInbox(HostKey key, KeyModifiers modifiers) {
    SpinLock lock(inboxBusy);
    if (inboxCount == kInboxPresses) return false;
    inbox[inboxCount++] = {key, modifiers};
    return true;
}

void KeyQueue::TakeInbox(uint64_t atNs) {
    size_t count;
    {
        SpinLock lock(inboxBusy);
        count = inboxCount;
        std::copy_n(inbox.begin(), count, taking.begin());
        // Emptied under the same lock as the copy, so no press is lost or taken twice.
        inboxCount = 0;
    }
    for (size_t i = 0; i < count; ++i) Add({atNs, taking[i].key, taking[i].modifiers});
}

}  // namespace emu
