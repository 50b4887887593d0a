// The show on its own thread in real time, as the window receives it: the
// start-up screen first, every new picture once and no sooner than the
// beam finished it, the restored text screen last; and so again for
// another advert played in the middle of a show.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "advert/advert_machine.h"
#include "platform/emu/vga/beam.h"
#include "show_thread.h"
#include "support/reference_frames.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes each frame the moment it is posted (on the show's thread), so that
// none is replaced before the test has seen it.
struct Receiver : window::ShowListener {
    window::ShowThread* show = nullptr;
    Clock::time_point start;
    struct Received {
        window::PackedPicture picture;
        double atMs;  // wall time since the start
    };
    std::vector<Received> frames;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    double endedAtMs = 0;

    double Now() const { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }
    // Called with each frame as it arrives, on the show's thread.
    std::function<void(size_t, const window::PackedPicture&)> onFrame;

    void FrameWaiting() override {
        Received received;
        received.atMs = Now();
        show->Frames().Take(received.picture);
        frames.push_back(std::move(received));
        if (onFrame) onFrame(frames.size() - 1, frames.back().picture);
    }
    void ShowEnded() override {
        std::lock_guard lock(mutex);
        endedAtMs = Now();
        done = true;
        ended.notify_all();
    }
};

// Every pixel of the picture, also of one of one colour.
std::vector<uint32_t> PixelsOf(const window::PackedPicture& picture) {
    if (picture.oneColour) return std::vector<uint32_t>(picture.pixels.size(), picture.colour);
    return picture.pixels;
}

// Whether text row 0 of a 640x400 text picture shows anything and the
// rows below it nothing.
bool OnlyFirstTextRowWritten(const window::PackedPicture& picture, bool& firstRowWritten) {
    constexpr int kCellHeight = 16;
    firstRowWritten = false;
    if (picture.oneColour) return picture.colour == 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.Row(y)[x] == 0) continue;
            if (y >= kCellHeight) return false;
            firstRowWritten = true;
        }
    }
    return true;
}

// From `frames[first]` on, a whole show as the emulated PC played it
// with a key typed before the start (`pictures`, ending at `end`), posted
// on a clock that started at `startMs`: the start-up screen, every
// picture once and none before wall time reached the end of its frame's
// scan, the restored text screen last, and the news of the end in time.
void ExpectWholeShowInTime(const Receiver& receiver, size_t first, const std::vector<emu::Frame>& pictures,
                           const test::EndOfShow& end, double startMs) {
    const auto& frames = receiver.frames;
    ASSERT_EQ(frames.size(), first + pictures.size() + 2) << "start-up screen, the show's pictures, text screen";

    // Before the program runs: the DOS prompt that started it, in 80-column text.
    const window::PackedPicture& startup = frames[first].picture;
    EXPECT_EQ(startup.mode, 0x03);
    EXPECT_EQ(startup.width, 640);
    EXPECT_EQ(startup.height, 400);
    bool promptShown = false;
    EXPECT_TRUE(OnlyFirstTextRowWritten(startup, promptShown));
    EXPECT_TRUE(promptShown);

    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& received = frames[first + i + 1];
        EXPECT_EQ(PixelsOf(received.picture), pictures[i].pixels) << "picture " << i;
        double scannedMs = double(emu::TimeOfLine(received.picture.frameNumber, emu::kVisibleLines)) / test::kMs;
        EXPECT_GE(received.atMs - startMs, scannedMs - 2) << "picture " << i << " came early";
    }

    // At the end, the text mode the show restored, cleared, shown when
    // wall time reaches the show's end.
    const auto& last = frames.back();
    EXPECT_EQ(last.picture.mode, 0x03);
    EXPECT_EQ(last.picture.width, 640);
    bool anythingOnScreen = true;
    EXPECT_TRUE(OnlyFirstTextRowWritten(last.picture, anythingOnScreen));
    EXPECT_FALSE(anythingOnScreen);
    double endMs = startMs + double(end.endNs) / test::kMs;
    EXPECT_GE(last.atMs, endMs - 2);
    EXPECT_GE(receiver.endedAtMs, endMs - 2);
    // It kept pace with the wall clock, not behind it.
    EXPECT_LT(receiver.endedAtMs, endMs + 1000);
}

bool WaitForEnd(Receiver& receiver) {
    std::unique_lock lock(receiver.mutex);
    return receiver.ended.wait_for(lock, std::chrono::seconds(30), [&] { return receiver.done; });
}

TEST(ShowThread, PostsTheStartUpScreenEachNewPictureInTimeAndTheTextScreenLast) {
    const std::vector<emu::Frame> pictures = test::DistinctFramesOfWholeShow();
    const test::EndOfShow end = test::EndWithKeyAt(0, emu::HostKey::Space);
    ASSERT_FALSE(pictures.empty());

    Receiver receiver;
    auto show = std::make_unique<window::ShowThread>(receiver);
    receiver.show = show.get();
    show->PressKey({emu::HostKey::Space, {}});
    receiver.start = Clock::now();
    show->Start();
    ASSERT_TRUE(WaitForEnd(receiver)) << "the show did not end";
    show->Stop();
    const window::ShowOutcome& outcome = show->Outcome();
    EXPECT_TRUE(outcome.exited) << outcome.error;
    EXPECT_EQ(outcome.exitCode, 0);
    ExpectWholeShowInTime(receiver, 0, pictures, end, 0);
}

// Another advert in the middle of a show: the run stops at once and the
// new advert plays from its start, as a machine just switched on plays it
// (its own frames, on a clock that starts again), to its end.
TEST(ShowThread, ReplayPlaysTheNewAdvertFromAFreshStart) {
    const emu::MachineConfig config = test::MachinePlaying(ZINTHOS_OWN_BOARD_ADVERT);
    const std::vector<emu::Frame> pictures = test::DistinctFramesOfWholeShow(config);
    const test::EndOfShow end = test::EndWithKeyAt(0, emu::HostKey::Space, {}, config);

    Receiver receiver;
    auto show = std::make_unique<window::ShowThread>(receiver);
    receiver.show = show.get();
    // The new machine's start-up screen is the first text screen after the
    // replay; the key goes to that machine, before its program starts.
    size_t replayedFrom = 0;
    double replayedAtMs = 0;
    receiver.onFrame = [&](size_t index, const window::PackedPicture& picture) {
        if (replayedFrom == 0 && index > 0 && picture.mode == 0x03) {
            replayedFrom = index;
            replayedAtMs = receiver.frames[index].atMs;
            show->PressKey({emu::HostKey::Space, {}});
        }
    };
    receiver.start = Clock::now();
    show->Start();
    // In the flash's fade, with the default advert's pictures posted.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    show->Replay(config.advert);
    ASSERT_TRUE(WaitForEnd(receiver)) << "the new advert did not end";
    show->Stop();
    EXPECT_TRUE(show->Outcome().exited) << show->Outcome().error;
    ASSERT_GT(replayedFrom, 1u) << "no fresh start-up screen after the default show's pictures";
    ExpectWholeShowInTime(receiver, replayedFrom, pictures, end, replayedAtMs);
}

TEST(ShowThread, StopEndsTheShowAtOnceWithoutTellingOfAnEnd) {
    Receiver receiver;
    auto show = std::make_unique<window::ShowThread>(receiver);
    receiver.show = show.get();
    receiver.start = Clock::now();
    show->Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto stopping = Clock::now();
    show->Stop();
    EXPECT_LT(Clock::now() - stopping, std::chrono::milliseconds(500));
    EXPECT_FALSE(receiver.done);
    EXPECT_FALSE(show->Outcome().exited);
    EXPECT_TRUE(show->Outcome().error.empty());
}

}  // namespace
