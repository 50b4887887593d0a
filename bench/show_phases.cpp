#include "show_phases.h"

#include <cstdio>
#include <iterator>

#include "pages/greetings_page.h"
#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "show_events.h"

namespace bench {
namespace {

// The pre-delay before each flash and the steps of the exit prompt.
constexpr size_t kShowPauses = 2 + std::size(kPromptSteps);
// The fade's last fill is under way this long after its pre-delay ends at
// the latest (64 frames of 14.27 ms are 913 ms); the scene palette's first
// DAC write comes after it.
constexpr uint64_t kFadeShorterThanNs = 100'000'000;

}  // namespace

std::vector<ShowPhase> MeasureShowPhases() {
    emu::NoDisplay display;
    emu::EmulatedPc pc;
    ShowEvents watch(pc);
    pc.Observe(&watch);
    pc.TypeKeyBeforeStart(emu::HostKey::Enter);
    emu::RunResult result = pc.Run(RunShow, display);
    auto pauses = watch.Pauses();
    if (!result.exited || pauses.size() != kShowPauses) {
        std::fprintf(stderr, "show phases: %zu pauses, expected %zu\n", pauses.size(), kShowPauses);
        return {};
    }
    uint64_t mode = watch.First(ShowEvents::ModeSet13h, 0);
    uint64_t scene = watch.First(ShowEvents::Dac, pauses[0].toNs + kFadeShorterThanNs);
    uint64_t greetings = watch.First(ShowEvents::FontQuery, pauses[1].toNs);
    uint64_t keyWait = watch.First(ShowEvents::KeyLook, pauses[2].fromNs);
    struct Span {
        const char* name;
        const char* label;
        uint64_t from, to;
    } spans[] = {
        {"startup", "start-up to mode 13h", 0, mode},
        {"black", "black (pre-delay)", pauses[0].fromNs, pauses[0].toNs},
        {"first_fade", "flash and fade", pauses[0].toNs, scene},
        {"advert", "palette, backdrop, advert", scene, pauses[1].fromNs},
        {"advert_hold", "advert hold (pre-delay)", pauses[1].fromNs, pauses[1].toNs},
        {"second_fade", "flash and fade", pauses[1].toNs, greetings},
        {"greetings", "greetings lines", greetings, pauses[2].fromNs},
        {"prompt", "prompt reveal", pauses[2].fromNs, keyWait},
        {"key_wait", "key wait to exit", keyWait, result.endNs},
        {"whole_show", "whole show", 0, result.endNs},
    };
    std::vector<ShowPhase> phases;
    for (const Span& span : spans) phases.push_back({span.name, span.label, double(span.to - span.from) / 1e6});
    return phases;
}

}  // namespace bench
