#include "platform/emu/key_queue.h"

#include <algorithm>

namespace emu {

void KeyQueue::Add(const TimedKeyPress& press) {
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

bool KeyQueue::AddToInbox(HostKey key, KeyModifiers modifiers) {
    std::lock_guard lock(inboxMutex);
    if (inbox.size() == kInboxPresses) return false;
    inbox.push_back({key, modifiers});
    return true;
}

void KeyQueue::TakeInbox(uint64_t atNs) {
    {
        std::lock_guard lock(inboxMutex);
        taking.swap(inbox);
    }
    for (const InboxPress& press : taking) Add({atNs, press.key, press.modifiers});
    taking.clear();
}

}  // namespace emu
