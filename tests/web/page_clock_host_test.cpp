// The page's clock and display on the native build: the show runs on the
// emulated PC while a simulated page paints, and every picture the page
// would paint is checked against the frames of a plain virtual run.
#include "page_clock_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/emu/emulated_pc.h"
#include "platform/emu/vga/beam.h"
#include "show/show.h"
#include "support/picture_hash.h"

namespace {

struct SeenFrame {
    uint64_t startNs;
    uint64_t endNs;
    uint64_t hash;
    bool changed;
};

uint64_t HashOf(const web::Picture& picture) {
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.rgba.size() / 4 * 3);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) rgb.insert(rgb.end(), &picture.rgba[i], &picture.rgba[i + 3]);
    return test::HashBytes(rgb);
}

// Every frame of the show run virtually, with a key typed before the start
// so that it ends after its exit prompt.
const std::vector<SeenFrame>& ShowFrames() {
    static const std::vector<SeenFrame> frames = [] {
        struct Recording : emu::Display {
            emu::EmulatedPc* pc = nullptr;
            std::vector<SeenFrame> frames;
            bool FrameDone(const emu::Frame& frame) override {
                frames.push_back({frame.startNs, pc->Now(), test::HashBytes(frame.rgb), frame.changed});
                return true;
            }
        } recording;
        emu::EmulatedPc pc;
        recording.pc = &pc;
        pc.TypeKeyBeforeStart(emu::HostKey::Space);
        pc.Run(RunShow, recording);
        return recording.frames;
    }();
    return frames;
}

// Runs the show with the page's host; `page` is called at each yield, as
// the page's next paint, and tells the host how far to go.
void RunWithPage(const std::function<void(web::PageClockHost&)>& page) {
    emu::EmulatedPc pc;
    pc.TypeKeyBeforeStart(emu::HostKey::Space);
    web::PageClockHost* self = nullptr;
    web::PageClockHost host([&] { page(*self); });
    self = &host;
    emu::RunResult result = pc.Run(RunShow, host, &host);
    ASSERT_TRUE(result.exited);
}

TEST(PageClockHost, EachPaintShowsTheNewestFinishedFrameAndMachineTimeKeepsUp) {
    const std::vector<SeenFrame>& frames = ShowFrames();
    // Paints of a 60 Hz and of a 144 Hz display.
    for (double paintMs : {1000.0 / 60, 1000.0 / 144}) {
        SCOPED_TRACE(paintMs);
        int paints = 0;
        uint64_t allowedNs = 0;
        RunWithPage([&](web::PageClockHost& host) {
            if (paints > 0) {
                // The machine has passed the last frame end the page allowed
                // and waits at the next new picture (or the end); the frames
                // it ran ahead through repeat the one on the page.
                EXPECT_GE(host.ReachedNs() + emu::kFrameNs, allowedNs);
                EXPECT_GT(host.WaitingForNs(), allowedNs);
                EXPECT_LE(host.WaitingForNs(), frames.back().endNs + emu::kFrameNs);
                for (const SeenFrame& frame : frames) {
                    if (frame.endNs > allowedNs && frame.endNs < host.WaitingForNs()) {
                        EXPECT_FALSE(frame.changed) << "ran ahead through a new picture at " << frame.endNs;
                    }
                }
                const SeenFrame* newest = nullptr;
                for (const SeenFrame& frame : frames) {
                    if (frame.endNs <= allowedNs) newest = &frame;
                }
                if (newest == nullptr) {
                    EXPECT_EQ(host.Newest().width, 0) << "a picture before the first frame";
                } else {
                    EXPECT_EQ(HashOf(host.Newest()), newest->hash) << "paint at " << allowedNs << " ns";
                }
            }
            ++paints;
            allowedNs = uint64_t(paints * paintMs * 1e6);
            host.AllowUntil(allowedNs);
        });
        EXPECT_GT(paints, int(frames.back().endNs / 1e6 / paintMs));
    }
}

TEST(PageClockHost, SeekHoldsTheFrameOnScreenAtThatTime) {
    const std::vector<SeenFrame>& frames = ShowFrames();
    // Times inside frames, on a frame's start, and one the machine has
    // passed already.
    const std::vector<uint64_t> times = {0, 1'400'000'000, frames[300].startNs, 4'000'000'000, 3'000'000'000};
    size_t next = 0;
    uint64_t sought = 0;
    uint64_t reachedAtSeek = 0;
    bool seeking = false;
    RunWithPage([&](web::PageClockHost& host) {
        if (seeking) {
            uint64_t expected = 0;
            for (const SeenFrame& frame : frames) {
                bool onScreen = sought >= reachedAtSeek ? frame.startNs <= sought
                                                        // Gone by: the newest frame stands for it.
                                                        : frame.endNs <= reachedAtSeek;
                if (onScreen) expected = frame.hash;
            }
            EXPECT_EQ(HashOf(host.Newest()), expected) << "seek to " << sought << " ns";
        }
        if (next < times.size()) {
            sought = times[next++];
            reachedAtSeek = host.ReachedNs();
            host.SeekTo(sought);
            seeking = true;
        } else {
            seeking = false;
            host.AllowUntil(UINT64_MAX);
        }
    });
    EXPECT_EQ(next, times.size());
}

TEST(PageClockHost, APageFarBehindGetsAFewNewPicturesAtEachYield) {
    const std::vector<SeenFrame>& frames = ShowFrames();
    auto newPicturesIn = [&](uint64_t afterNs, uint64_t untilNs) {
        int count = 0;
        for (const SeenFrame& frame : frames)
            count += frame.changed && frame.endNs > afterNs && frame.endNs <= untilNs;
        return count;
    };
    int yields = 0;
    uint64_t lastNs = 0;
    RunWithPage([&](web::PageClockHost& host) {
        EXPECT_LE(newPicturesIn(lastNs, host.ReachedNs()), web::PageClockHost::kFramesPerYield);
        lastNs = host.ReachedNs();
        ++yields;
        host.AllowUntil(UINT64_MAX);
    });
    EXPECT_GT(yields, newPicturesIn(0, frames.back().endNs) / web::PageClockHost::kFramesPerYield);
}

TEST(PageClockHost, SleepsAtTheKeyWaitUntilAKeyComes) {
    // No key before the start: the show waits at its exit prompt. The page
    // paints at 60 Hz until the machine sleeps, resumes it twice with no
    // key (a stray timer, say: one frame on, and asleep again), then types
    // a key and resumes it from where it slept.
    emu::EmulatedPc pc;
    web::PageClockHost* self = nullptr;
    int paints = 0;
    int sleeps = 0;
    int strayWakes = 0;
    bool keyTyped = false;
    uint64_t sleptAtNs = 0;
    web::PageClockHost host([&] {
        web::PageClockHost& page = *self;
        if (!page.SleepsForKey()) {
            EXPECT_FALSE(keyTyped && page.WaitingForNs() < sleptAtNs) << "the key did not wake the machine";
            // A minute of show and still awake: the key ends the run.
            if (++paints == 60 * 60) {
                ADD_FAILURE() << "never slept at the key wait";
                keyTyped = pc.TypeKeyNow(emu::HostKey::Space);
            }
            page.AllowUntil(uint64_t(paints * 1e9 / 60));
            return;
        }
        ++sleeps;
        EXPECT_FALSE(keyTyped) << "asleep again after the key";
        if (sleeps > 1) {
            EXPECT_EQ(page.WaitingForNs(), sleptAtNs + emu::kFrameNs) << "a stray wake ran on";
        }
        sleptAtNs = page.WaitingForNs();
        // Asleep with the finished page on it, the one on the screen.
        std::vector<uint8_t> screen = pc.ScreenNow().rgb;
        EXPECT_EQ(HashOf(page.Newest()), test::HashBytes(screen));
        if (strayWakes < 2) {
            ++strayWakes;
        } else {
            keyTyped = pc.TypeKeyNow(emu::HostKey::Space);
            ASSERT_TRUE(keyTyped);
        }
        page.AllowUntil(page.WaitingForNs());
    });
    self = &host;
    emu::RunResult result = pc.Run(RunShow, host, &host);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(sleeps, 3);
    EXPECT_TRUE(keyTyped);
}

TEST(Picture, CountsOnlyPicturesThatCameOutDifferent) {
    emu::Frame frame;
    frame.width = 2;
    frame.height = 1;
    frame.rgb = {1, 2, 3, 4, 5, 6};
    web::Picture picture;
    EXPECT_TRUE(picture.Take(frame));
    EXPECT_EQ(picture.rgba, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    EXPECT_FALSE(picture.Take(frame));
    frame.rgb[4] = 0;
    EXPECT_TRUE(picture.Take(frame));
    EXPECT_EQ(picture.serial, 2u);
}

}  // namespace
