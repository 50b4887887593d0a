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

}  // namespace emu
