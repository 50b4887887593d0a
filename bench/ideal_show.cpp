// The show's ideal length and the beam's frame, from the show and the
// emulated PC themselves, for tools/bench.py: the length the show would
// have if drawing took no time at all, its pauses and its retrace-paced
// fades alone, with a key typed before the start.
//
// The pauses and the fades are watched on a whole show on the virtual
// clock; the frame and the timer's rate are the machine's own constants.
// Prints key=value lines; exits 1, saying why, when the show no longer
// has the waits this model counts.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

#include "pages/greetings_page.h"
#include "platform/emu/emulated_pc.h"
#include "platform/emu/frame_rate.h"
#include "platform/pc.h"
#include "show/show.h"
#include "show_events.h"

namespace {

// The counts a pause of `ms` waits for: Pause's own rounding down.
uint64_t CountsOf(uint64_t ms) { return ms * kTimerHz / 1000; }

// The whole milliseconds a pause asked for: the fewest whose counts the
// last read but one had not reached yet. The waits between reads are
// shorter than a millisecond where a pause ends in this show; a pause
// whose last read had not reached them either is no whole number of them.
std::optional<uint64_t> RequestedMs(const bench::ShowEvents::Pause& pause) {
    uint64_t ms = (uint64_t{pause.shortByCounts} + 1) * 1000 / kTimerHz;
    while (CountsOf(ms) <= pause.shortByCounts) ++ms;
    if (CountsOf(ms) > pause.endedAtCounts) return std::nullopt;
    return ms;
}

int Fail(const char* why) {
    std::fprintf(stderr, "ideal_show: %s\n", why);
    return 1;
}

}  // namespace

int main() {
    emu::NoDisplay display;
    emu::EmulatedPc pc;
    bench::ShowEvents watch(pc);
    pc.Observe(&watch);
    pc.TypeKeyBeforeStart(emu::HostKey::Enter);
    emu::RunResult result = pc.Run(RunShow, display);
    if (!result.exited) return Fail("the show did not run to its end");

    // The black before the first flash, the advert's hold before the
    // second, then the prompt's steps.
    auto pauses = watch.Pauses();
    constexpr size_t kPromptStepCount = std::size(kPromptSteps);
    if (pauses.size() != 2 + kPromptStepCount) return Fail("not two pre-delays and a pause per prompt step");
    std::vector<uint64_t> pauseMs;
    for (const auto& pause : pauses) {
        std::optional<uint64_t> ms = RequestedMs(pause);
        if (!ms) return Fail("a pause that is no whole number of milliseconds");
        pauseMs.push_back(*ms);
    }
    for (size_t i = 2; i < pauseMs.size(); ++i) {
        if (pauseMs[i] != kPromptStepMs) return Fail("a prompt step's pause is not the prompt's step");
    }
    size_t firstFade = watch.RetraceEnds(pauses[0].toNs, pauses[1].fromNs);
    size_t secondFade = watch.RetraceEnds(pauses[1].toNs, pauses[2].fromNs);
    if (firstFade == 0 || firstFade != secondFade) return Fail("the two fades are not of the same frames");
    if (watch.RetraceEnds(0, result.endNs) != firstFade + secondFade) return Fail("a retrace wait outside the fades");

    const double frameMs = double(emu::kDotsPerFrame) * 1e3 / double(emu::kDotClockHz);
    const uint64_t blackMs = pauseMs[0];
    const uint64_t advertHoldMs = pauseMs[1];
    const size_t fadeFrames = firstFade + secondFade;
    const double idealMs = double(blackMs + advertHoldMs + kPromptStepCount * kPromptStepMs) + fadeFrames * frameMs;

    std::printf("dot_clock_hz=%llu\n", static_cast<unsigned long long>(emu::kDotClockHz));
    std::printf("dot_clock_mhz=%.17g\n", double(emu::kDotClockHz) / 1e6);
    std::printf("dots_per_frame=%llu\n", static_cast<unsigned long long>(emu::kDotsPerFrame));
    std::printf("frame_ms=%.17g\n", frameMs);
    std::printf("frames_per_second=%.17g\n", 1e3 / frameMs);
    std::printf("timer_hz=%u\n", static_cast<unsigned>(kTimerHz));
    std::printf("black_ms=%llu\n", static_cast<unsigned long long>(blackMs));
    std::printf("advert_hold_ms=%llu\n", static_cast<unsigned long long>(advertHoldMs));
    std::printf("prompt_steps=%zu\n", kPromptStepCount);
    std::printf("prompt_step_ms=%u\n", static_cast<unsigned>(kPromptStepMs));
    std::printf("fade_frames=%zu\n", fadeFrames);
    std::printf("ideal_show_ms=%.17g\n", idealMs);
    return 0;
}
