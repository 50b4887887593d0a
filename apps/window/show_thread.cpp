#include "show_thread.h"

#include <exception>

namespace window {

namespace {

// The window draws the frames' packed pixels and nothing else of them.
emu::MachineConfig WindowMachine(const emu::AdvertData& advert) {
    emu::MachineConfig config;
    config.frameRgb = false;
    config.advert = advert;
    return config;
}

}  // namespace

ShowThread::ShowThread(ShowListener& showListener, const emu::AdvertData& advert)
    : listener(showListener), pc(std::make_unique<emu::EmulatedPc>(WindowMachine(advert))) {}

ShowThread::~ShowThread() { Stop(); }

void ShowThread::Start() {
    thread = std::thread([this] { Run(); });
}

void ShowThread::PressKey(const KeyPress& press) {
    std::lock_guard lock(control);
    pc->TypeKeyNow(press.key, press.modifiers);
}

void ShowThread::Replay(const emu::AdvertData& advert) {
    std::lock_guard lock(control);
    if (stopping || replaysEnded) return;
    replay = advert;
    clock.RequestStop();
}

void ShowThread::Stop() {
    {
        std::lock_guard lock(control);
        stopping = true;
        clock.RequestStop();
    }
    if (thread.joinable()) thread.join();
}

bool ShowThread::PowerOnForReplay() {
    std::lock_guard lock(control);
    if (stopping) return false;
    if (!replay) {
        replaysEnded = true;
        return false;
    }
    // A new machine rather than the old one set back: nothing of the last
    // run (its memory, its DAC, keys on their way) can leak into the next.
    pc = std::make_unique<emu::EmulatedPc>(WindowMachine(*replay));
    replay.reset();
    clock.Resume();
    return true;
}

void ShowThread::EndReplays() {
    std::lock_guard lock(control);
    replaysEnded = true;
}

bool ShowThread::Stopping() {
    std::lock_guard lock(control);
    return stopping;
}

void ShowThread::Run() {
    try {
        emu::RunResult result;
        do {
            Post(pc->ScreenNow());
            result = pc->RunShow(*this, &clock);
        } while (PowerOnForReplay());
        // Stopped, or asked to stop while the clock waited for the end:
        // nobody is waiting for the news.
        if (!result.exited || Stopping()) return;
        // The program ended within a frame: what it left on the screen
        // shows from the moment it ended, to which the clock has waited.
        Post(pc->ScreenNow());
        outcome.exited = true;
        outcome.exitCode = result.exitCode;
    } catch (const std::exception& failure) {
        EndReplays();
        outcome.error = failure.what();
    } catch (...) {
        EndReplays();
        outcome.error = "the emulated PC failed";
    }
    if (!Stopping()) listener.ShowEnded();
}

bool ShowThread::FrameDone(const emu::Frame& frame) {
    if (clock.StopRequested()) return false;
    // Most frames repeat the one before (the show holds its pictures for
    // seconds); those cost nothing further.
    if (frame.changed) Post(frame);
    return true;
}

void ShowThread::Post(const emu::Frame& frame) {
    if (!mailbox.Put(frame)) listener.FrameWaiting();
}

}  // namespace window
