#include "show_thread.h"

#include <exception>

#include "scanout.h"
#include "show/show.h"

namespace window {

namespace {

// The screen as the beam would draw it now: the start-up screen before
// the program has run, the screen the program left behind after it.
emu::Frame ScreenNow(const emu::Machine& machine) {
    emu::Scanout scanout;
    scanout.BeginFrame(machine, 0, machine.time.now);
    for (uint32_t slice = 0; slice < scanout.slices; ++slice) scanout.SampleSlice(machine, slice);
    return scanout.frame;
}

}  // namespace

ShowThread::ShowThread(ShowListener& showListener) : listener(showListener) {
    machine.clock = &clock;
    machine.frameSink = this;
    clock.caughtUp = [this] { PostPending(); };
}

ShowThread::~ShowThread() { Stop(); }

void ShowThread::Start() {
    thread = std::thread([this] { Run(); });
}

void ShowThread::Stop() {
    clock.RequestStop();
    if (thread.joinable()) thread.join();
}

void ShowThread::Run() {
    try {
        PostScreenNow();
        emu::RunResult result = emu::RunProgram(machine, RunShow);
        if (!result.exited) return;  // stopped: nobody is waiting for the news
        // The program ended within a frame: show what it left on the
        // screen when wall time reaches the moment it ended.
        if (!clock.SleepUntilMachineTime(result.endNs)) return;
        PostScreenNow();
        outcome.exited = true;
        outcome.exitCode = result.exitCode;
    } catch (const std::exception& failure) {
        outcome.error = failure.what();
    } catch (...) {
        outcome.error = "the emulated PC failed";
    }
    if (!clock.StopRequested()) listener.ShowEnded();
}

bool ShowThread::RepeatsLastFrame(const emu::Frame& frame) {
    // The scanout redraws a band of the frame only when the machine's
    // change count (video memory and DAC writes) moved since it last drew
    // it. So when the count stood still through this frame's interval and
    // the one before, every band of this frame was drawn at the same count
    // as in the last frame: the same picture, no need to look at it.
    uint64_t count = machine.time.videoWrites + machine.dacWrites;
    bool stillSinceTwoFrames = count == countAtLastFrame && count == countAtFrameBefore;
    countAtFrameBefore = countAtLastFrame;
    countAtLastFrame = count;
    return postedAny && stillSinceTwoFrames && frame.mode == picture.mode &&
           frame.width == picture.width && frame.height == picture.height;
}

void ShowThread::FrameDone(const emu::Frame& frame) {
    // Most frames repeat the one before (the show holds its pictures for
    // seconds); those cost nothing further. A new one is held back until
    // the clock has let wall time catch up with it.
    if (RepeatsLastFrame(frame)) return;
    if (picture.Pack(frame) || !postedAny) pending = true;
}

void ShowThread::PostPending() {
    if (!pending) return;
    pending = false;
    postedAny = true;
    if (mailbox.Post(picture)) listener.FrameWaiting();
}

void ShowThread::PostScreenNow() {
    if (picture.Pack(ScreenNow(machine)) || !postedAny) pending = true;
    PostPending();
}

}  // namespace window
