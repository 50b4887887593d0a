// The show, played on the emulated PC on a thread of its own in step with
// wall time. Each new picture goes into a mailbox for the window, once
// wall time has reached the moment the beam finished it; the keys typed in
// the window go straight to the machine's keyboard.
#pragma once

#include <cstdint>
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
    // Ends the show at once and waits for its thread.
    void Stop();

    FrameMailbox& Frames() { return mailbox; }
    // After ShowEnded, or after Stop.
    const ShowOutcome& Outcome() const { return outcome; }

private:
    void Run();
    bool FrameDone(const emu::Frame& frame) override;
    void Post(const emu::Frame& frame);

    ShowListener& listener;
    emu::EmulatedPc pc;
    emu::RealTimeClock clock;
    FrameMailbox mailbox;
    ShowOutcome outcome;
    std::thread thread;
};

}  // namespace window
