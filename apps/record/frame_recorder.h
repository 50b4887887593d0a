// What writes a recording: it is handed the frames of the run in order,
// then told when the show ended, then asked to put its output in place.
#pragma once

#include <cstdint>

#include "platform/emu/frame.h"

namespace record {

class FrameRecorder {
public:
    virtual ~FrameRecorder() = default;
    // Each frame whose scan began before the show ended; valid during the
    // call. False: the recorder has all it needs and the run may stop.
    virtual bool Take(const emu::Frame& frame) = 0;
    // The show ended at machine time `endNs` (or the run stopped there).
    virtual void Finish(uint64_t endNs) = 0;
    // Puts the output in place, whole. Nothing is in place before.
    virtual void Commit() = 0;
};

}  // namespace record
