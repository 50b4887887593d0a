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
    : listener(showListener), pc(WindowMachine(advert)) {}

ShowThread::~ShowThread() { Stop(); }

void ShowThread::Start() {
    thread = std::thread([this] { Run(); });
}

void ShowThread::PressKey(const KeyPress& press) { pc.TypeKeyNow(press.key, press.modifiers); }

void ShowThread::Stop() {
    clock.RequestStop();
    if (thread.joinable()) thread.join();
}

void ShowThread::Run() {
    try {
        Post(pc.ScreenNow());
        emu::RunResult result = pc.RunShow(*this, &clock);
        // Stopped, or asked to stop while the clock waited for the end:
        // nobody is waiting for the news.
        if (!result.exited || clock.StopRequested()) return;
        // The program ended within a frame: what it left on the screen
        // shows from the moment it ended, to which the clock has waited.
        Post(pc.ScreenNow());
        outcome.exited = true;
        outcome.exitCode = result.exitCode;
    } catch (const std::exception& failure) {
        outcome.error = failure.what();
    } catch (...) {
        outcome.error = "the emulated PC failed";
    }
    if (!clock.StopRequested()) listener.ShowEnded();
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
