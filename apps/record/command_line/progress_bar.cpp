#include "command_line/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace record {

namespace {
constexpr int kBarWidth = 40;
// Machine time runs some hundred times faster than wall time: redrawing
// at every frame would keep the terminal busier than the recording.
constexpr auto kRedrawEvery = std::chrono::milliseconds(50);
}  // namespace

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

ProgressBar::ProgressBar(std::FILE* out, bool on) : terminal(out), enabled(on) {}

void ProgressBar::Update(uint64_t nowNs, std::optional<uint64_t> endNs) {
    if (!enabled) return;
    auto wallNow = std::chrono::steady_clock::now();
    if (drawn && wallNow < lastDrawn + kRedrawEvery) return;
    lastDrawn = wallNow;
    drawn = true;
    int filled = kBarWidth;
    if (endNs && *endNs > 0) filled = int(std::min<uint64_t>(kBarWidth, nowNs * kBarWidth / *endNs));
    std::string bar(size_t(filled), '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(terminal, "\rzinthos-record [%s] machine time %7.2f s", bar.c_str(), double(nowNs) / 1e9);
    std::fflush(terminal);
}

void ProgressBar::Finish() {
    if (!drawn) return;
    std::fprintf(terminal, "\r%*s\r", kBarWidth + 48, "");
    std::fflush(terminal);
    drawn = false;
}

}  // namespace record
