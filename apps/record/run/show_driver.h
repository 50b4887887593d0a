// Plays the show on an emulated PC for a recording: the scripted keys,
// the frames to a recorder, progress and stop requests at every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "frame_recorder.h"
#include "platform/emu/emulated_pc.h"
#include "run/key_script.h"

namespace record {

struct ShowRun {
    bool ended = false;  // the program ended (else the run was stopped)
    bool stoppedByRecorder = false;
    uint8_t exitCode = 0;
    uint64_t endNs = 0;  // machine time at the end
};

struct ShowHooks {
    emu::BusObserver* observer = nullptr;  // sees the buses (the timeline)
    // After every frame, with the machine time and the time the key that
    // ends the show is due, as far as known yet.
    std::function<void(uint64_t nowNs, std::optional<uint64_t> keyDueNs)> onFrame;
    std::function<bool()> stopRequested;
};

// The latest machine time a recording may reach: past it the show is
// taken to be stuck and the run stops.
constexpr uint64_t kRunLimitNs = 2 * 3'600'000'000'000ull;

// Runs the show on `pc`, fresh from power-on. The recorder takes every
// frame whose scan began before the program ended. The last one is
// finished by the beam after the end, so that its lower rows show what the
// program drew last (the last letter of the prompt comes just before the
// end); what it drew into rows the beam had passed shows only in the next
// frame, after the end, which is not recorded. When the program has gone
// back to a text mode in that frame, the frame is left out: the rest of its
// rows would show the graphics memory through the text mode's palette.
ShowRun PlayShow(emu::EmulatedPc& pc, const KeyPlan& keys, FrameRecorder& recorder, const ShowHooks& hooks);

}  // namespace record
