// Signals taken on a thread of their own instead of by a handler, so that
// what a signal starts (ending the show, closing the window, restoring the
// terminal, resizing the picture) runs as ordinary code, never in the
// middle of a drawing call or a write. A program blocks its signals first
// thing in main, so that every thread it starts inherits the mask and only
// the waiting thread sees them.
#pragma once

#include <functional>
#include <span>

namespace host {

// Blocks `signals` in the calling thread and in every thread it starts
// from now on.
void BlockSignals(std::span<const int> signals);

// Starts a thread that waits for `signals` (blocked beforehand) and hands
// each one that comes to `received`, on that thread, until `received`
// returns false. The thread lives as long as the process: it may be
// waiting when the program ends.
void WatchSignals(std::span<const int> signals, std::function<bool(int)> received);

}  // namespace host
