// The show, played on the emulated PC on a thread of its own in step with
// wall time. Each new picture goes into a mailbox for the window, once
// wall time has reached the moment the beam finished it; the keys typed in
// the window go straight to the machine's keyboard.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "frame_mailbox.h"
#include "keys/key_press.h"
#include "picture/packed_picture.h"
#include "platform/emu/emulated_pc.h"

namespace window {

struct ShowOutcome {
    bool exited = false;   // the show ended itself (false: stopped, or failed)
    uint8_t exitCode = 0;  // the show's exit code when it ended itself
    std::string error;     // why the run failed, if it did
};

// Told about what happens on the show's thread; the calls come on that
// thread and must only hand the news on.
struct ShowListener {
    virtual ~ShowListener() = default;
    virtual void FrameWaiting() = 0;  // the mailbox has a picture to take
    virtual void ShowEnded() = 0;     // Outcome() is ready
};

class ShowThread : public emu::Display {
public:
    explicit ShowThread(ShowListener& listener, const emu::AdvertData& advert = emu::DefaultAdvertData());
    ~ShowThread() override;  // stops the show and waits for its thread
    ShowThread(const ShowThread&) = delete;
    ShowThread& operator=(const ShowThread&) = delete;

    void Start();
    // From any thread: a key press for the machine, typed now.
    void PressKey(const KeyPress& press);
    // From any thread: ends the run now going and plays `advert` from the
    // start, on a machine as it is at power-on (the DOS prompt, machine
    // time 0, no keys waiting). Also after the show has ended on its own,
    // if the thread has not yet told of that end.
    void Replay(const emu::AdvertData& advert);
    // Ends the show at once and waits for its thread.
    void Stop();

    FrameMailbox& Frames() { return mailbox; }
    // After ShowEnded, or after Stop.
    const ShowOutcome& Outcome() const { return outcome; }

private:
    void Run();
    // After a run: whether another advert waits to be played; if so, the
    // machine is switched on afresh with it, and if not, no replay is
    // taken from now on (the end is the window's news).
    bool PowerOnForReplay();
    void EndReplays();
    bool Stopping();
    bool FrameDone(const emu::Frame& frame) override;
    void Post(const emu::Frame& frame);

    ShowListener& listener;
    // Guards the machine's replacement against keys typed from other
    // threads, and the replay and stop requests against each other.
    std::mutex control;
    std::unique_ptr<emu::EmulatedPc> pc;
    std::optional<emu::AdvertData> replay;
    bool replaysEnded = false;
    bool stopping = false;
    emu::RealTimeClock clock;
    FrameMailbox mailbox;
    ShowOutcome outcome;
    std::thread thread;
};

}  // namespace window
