#include "show_frames.h"

#include <cmath>

#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "support/harness.h"

namespace termtest {

std::vector<emu::Frame> FramesBetween(uint64_t fromNs, uint64_t toNs) {
    emu::EmulatedPc pc;
    test::FrameTap tap;
    tap.stopAtNs = toNs;
    tap.now = [&] { return pc.Now(); };
    std::vector<emu::Frame> frames;
    emu::Frame last;
    tap.onFrame = [&](const emu::Frame& frame) {
        if (pc.Now() >= fromNs && (frames.empty() || frame.changed)) frames.push_back(frame);
    };
    pc.Run(RunShow, tap);
    return frames;
}

int PixelUnderCentre(int i, int outputs, int inputs) {
    double centre = (i + 0.5) * inputs / outputs;
    return std::min(inputs - 1, int(std::floor(centre)));
}

}  // namespace termtest
