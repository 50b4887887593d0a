#include "show_thread.h"

#include <exception>

#include "show/show.h"

namespace window {

ShowThread::ShowThread(ShowListener& showListener) : listener(showListener) {}

ShowThread::~ShowThread() { Stop(); }

void ShowThread::Start() {
    thread = std::thread([this] { Run(); });
}

void ShowThread::PressKey(const KeyPress& press) {
    std::lock_guard lock(keysMutex);
    keys.push_back(press);
}

void ShowThread::Stop() {
    clock.RequestStop();
    if (thread.joinable()) thread.join();
}

void ShowThread::Run() {
    try {
        Post(pc.ScreenNow());
        emu::RunResult result = pc.Run(RunShow, *this, &clock);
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
    if (frame.changed || !postedAny) Post(frame);
    {
        std::lock_guard lock(keysMutex);
        typing.swap(keys);
    }
    for (const KeyPress& press : typing) pc.TypeKey(pc.Now(), press.key, press.modifiers);
    typing.clear();
    return true;
}

void ShowThread::Post(const emu::Frame& frame) {
    if (!picture.Pack(frame) && postedAny) return;
    postedAny = true;
    if (mailbox.Post(picture)) listener.FrameWaiting();
}

}  // namespace window
