// zinthos-term's figures, per picture mode: the bytes of a whole show and
// of its busiest second, the time to encode a frame (the slowest of the
// show), and how many of the show's distinct frames reach a caller over
// a link of 1 Mbit/s and of 56 kbit/s, and how late (a pacing model of
// the one-frame slot, not a network); with --cpu, the CPU a caller costs
// (a live session in real time over a socket pair, the show and its
// output together).
//
//   term_benchmark          the bytes, encoding times and links, key=value lines
//   term_benchmark --cpu    the CPU a live caller costs, per mode (2 minutes)
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "pictures/screen_painter.h"
#include "pictures/terminal_colours.h"
#include "platform/emu/emulated_pc.h"
#include "show/show.h"
#include "terminal/session.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

struct ShownFrame {
    emu::Frame frame;
    double atS;  // machine time of the frame's end
};

// The show's distinct frames, a key typed before the start (so that it
// ends at the key wait).
std::vector<ShownFrame> DistinctFrames() {
    struct Collect : emu::Display {
        emu::EmulatedPc* pc;
        std::vector<ShownFrame> frames;
        bool FrameDone(const emu::Frame& frame) override {
            if (frames.empty() || frames.back().frame.rgb != frame.rgb) frames.push_back({frame, pc->Now() / 1e9});
            return true;
        }
    } collect;
    emu::EmulatedPc pc;
    collect.pc = &pc;
    pc.TypeKeyBeforeStart(emu::HostKey::Space);
    pc.Run(RunShow, collect);
    return collect.frames;
}

struct ModeCase {
    const char* name;
    term::PictureMode mode;
    term::TerminalSize size;
};

// Sizes a caller of each kind might have: a graphics terminal of 80x24
// cells of 10x20 pixels (800x480), a BBS screen of 80x25.
const ModeCase kModes[] = {
    {"sixel", term::PictureMode::Sixel, {80, 24, 10, 20}},
    {"kitty", term::PictureMode::Kitty, {80, 24, 10, 20}},
    {"iterm", term::PictureMode::Iterm, {80, 24, 10, 20}},
    {"truecolor", term::PictureMode::TrueColour, {80, 24, 0, 0}},
    {"256", term::PictureMode::Palette256, {80, 24, 0, 0}},
    {"ansi", term::PictureMode::Ansi16, {80, 25, 0, 0}},
    // The largest: a full-HD sixel terminal, and the most cells drawn.
    {"sixel_fullhd", term::PictureMode::Sixel, {240, 67, 8, 16}},
    {"truecolor_largest", term::PictureMode::TrueColour, {term::kMostColumns, term::kMostRows, 0, 0}},
};

term::ScreenPainter PainterFor(const ModeCase& c) {
    // Each mode as --mode gives it: code page 437 for ansi.
    return term::ScreenPainter(term::ForceMode({}, c.mode, {}), c.size);
}

void WholeShow(const ModeCase& c, const std::vector<ShownFrame>& frames) {
    term::ScreenPainter painter = PainterFor(c);
    std::vector<size_t> bytes;
    double slowestMs = 0, totalMs = 0;
    std::string out;
    for (const ShownFrame& f : frames) {
        out.clear();
        auto start = SteadyClock::now();
        painter.Paint(f.frame, out);
        double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
        slowestMs = std::max(slowestMs, ms);
        totalMs += ms;
        bytes.push_back(out.size());
    }
    size_t total = 0, busiest = 0, window = 0;
    for (size_t i = 0, first = 0; i < frames.size(); ++i) {
        total += bytes[i];
        window += bytes[i];
        while (frames[i].atS - frames[first].atS >= 1.0) window -= bytes[first++];
        busiest = std::max(busiest, window);
    }
    std::printf("%s_show_bytes=%zu\n%s_busiest_second_bytes=%zu\n", c.name, total, c.name, busiest);
    std::printf("%s_slowest_encode_ms=%.3f\n%s_mean_encode_ms=%.3f\n", c.name, slowestMs, c.name,
                totalMs / double(frames.size()));
}

// The session's writer over a link of `bitsPerSecond`: when the link is
// free it sends the newest frame there is (earlier ones waiting are
// replaced), painted over the last frame it sent.
void OverLink(const ModeCase& c, const std::vector<ShownFrame>& frames, double bitsPerSecond, const char* link) {
    term::ScreenPainter painter = PainterFor(c);
    double linkFree = 0, worstLate = 0, totalLate = 0;
    size_t delivered = 0;
    std::string out;
    for (size_t i = 0; i < frames.size();) {
        double at = std::max(linkFree, frames[i].atS);
        size_t newest = i;
        while (newest + 1 < frames.size() && frames[newest + 1].atS <= at) ++newest;
        out.clear();
        painter.Paint(frames[newest].frame, out);
        linkFree = at + double(out.size()) * 8 / bitsPerSecond;
        double late = linkFree - frames[newest].atS;
        worstLate = std::max(worstLate, late);
        totalLate += late;
        ++delivered;
        i = newest + 1;
    }
    std::printf("%s_%s_frames=%zu\n", c.name, link, delivered);
    std::printf("%s_%s_mean_late_ms=%.0f\n", c.name, link, totalLate / double(delivered) * 1000);
    std::printf("%s_%s_worst_late_ms=%.0f\n", c.name, link, worstLate * 1000);
}

double CpuSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A live session in real time over a socket pair whose far end reads
// everything; the CPU of the process over the show's wall time.
void CpuPerCaller(const ModeCase& c) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return;
    bool reading = true;
    std::thread reader([&] {
        char buffer[65536];
        while (reading && read(pair[1], buffer, sizeof buffer) > 0) {
        }
    });
    term::PlainTransport plain;
    term::SessionOptions options;
    options.forcedMode = c.mode;
    options.size = c.size;
    options.replyTimeout = std::chrono::milliseconds(1);
    term::Session session(term::Line{pair[0], pair[0], true}, plain, options);
    // The show's key wait begins at about 11.8 s: the key comes then.
    std::thread key([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(12500));
        [[maybe_unused]] ssize_t n = write(pair[1], "x", 1);
    });
    double cpuBefore = CpuSeconds();
    auto start = SteadyClock::now();
    term::SessionReport report = session.Run();
    double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
    double cpu = CpuSeconds() - cpuBefore;
    key.join();
    reading = false;
    shutdown(pair[1], SHUT_RDWR);
    shutdown(pair[0], SHUT_RDWR);
    reader.join();
    close(pair[0]);
    close(pair[1]);
    std::printf("%s_cpu_percent_of_a_core=%.2f\n%s_live_frames=%llu\n", c.name, cpu / wall * 100, c.name,
                static_cast<unsigned long long>(report.framesShown));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--cpu") == 0) {
        for (const ModeCase& c : kModes) CpuPerCaller(c);
        return 0;
    }
    std::vector<ShownFrame> frames = DistinctFrames();
    // The colour tables are made once a process, at the first frame of
    // the character modes: timed on their own.
    auto start = SteadyClock::now();
    term::Nearest256(0);
    term::Nearest16(0);
    std::printf("colour_tables_ms=%.1f\n",
                std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    std::printf("distinct_frames=%zu\nshow_s=%.3f\n", frames.size(), frames.back().atS);
    for (const ModeCase& c : kModes) {
        WholeShow(c, frames);
        OverLink(c, frames, 1e6, "1mbit");
        OverLink(c, frames, 56e3, "56k");
    }
    return 0;
}
