// One terminal watching the show: its own emulated PC, the mode its
// replies earn it, and three threads.
//
//   the show's thread   runs the PC on the wall clock, puts each changed
//                       frame in the slot;
//   the writer          takes the newest frame, paints it, sends it;
//   the reader (Run's)  reads the terminal: keys (typed on the PC as they
//                       come), window sizes, hang-up.
//
// The session ends when the show ends (a key at the exit prompt), when the
// terminal hangs up or sends nothing for the idle time-out, when its line
// stalls, or when Stop is called; the screen is given back in every case
// the line still works.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "frame_slot.h"
#include "pictures/screen_painter.h"
#include "platform/emu/clock.h"
#include "platform/emu/emulated_pc.h"
#include "terminal/key_decoder.h"
#include "terminal/picture_mode.h"
#include "terminal/transport.h"

namespace term {

struct Line {
    int in = 0;
    int out = 1;
    bool socket = false;  // sends and receives that never block
    // Input from a pipe or a file, not the terminal: its end is no hang-up
    // and no key; the show plays on, and ends when it waits for a key
    // that can no longer come.
    bool inputMayEnd = false;
};

struct SessionOptions {
    std::optional<PictureMode> forcedMode;
    TerminalHints hints;
    TerminalSize size;  // until the terminal says otherwise
    std::chrono::milliseconds replyTimeout{400};
    // Whether the terminal is asked anything: not when nobody can answer
    // (the output is no terminal, or the input is not its keyboard).
    bool probe = true;
    // No byte from the terminal for this long ends the session; 0: never.
    std::chrono::seconds idleTimeout{0};
    // A line that takes nothing for this long is taken as gone.
    std::chrono::seconds stallTimeout{30};
    // What the show plays.
    emu::AdvertData advert = emu::DefaultAdvertData();
};

struct SessionReport {
    ModeChoice choice;
    TerminalReplies replies;
    // "show ended", "hung up", "idle", "stalled", "stopped", "input ended",
    // "no colour" (nothing played: the terminal shows none)
    std::string ending;
    std::string picture;  // the room the picture had (Describe in picture_room.h)
    uint64_t framesShown = 0;
    uint64_t framesDropped = 0;
    uint64_t bytesSent = 0;
};

class Session {
public:
    Session(Line line, Transport& transport, SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Plays the show to the terminal until the session ends.
    SessionReport Run();
    // From any thread.
    void Stop();
    void Resize(TerminalSize size);

private:
    void Probe();
    void ShowThread();
    void WriterThread();
    void ReadLoop();
    bool ReadSome(std::string& terminalBytes);
    bool WriteAll(const std::string& bytes, bool untilStop,
                  std::chrono::milliseconds limit = std::chrono::milliseconds::max());
    void End(const char* why);
    void Wake();
    void InputEnded();
    void KeyWaitStarted();
    void EndIfNoKeyCanCome();

    Line line;
    Transport& transport;
    SessionOptions options;
    SessionReport report;
    ReplyParser replies;
    KeyDecoder keys;
    std::optional<ScreenPainter> painter;
    emu::EmulatedPc pc;
    emu::RealTimeClock clock;
    int wakePipe[2] = {-1, -1};

    std::mutex mutex;  // guards what follows
    std::condition_variable changed;
    host::FrameSlot slot;
    std::string repliesOwed;  // protocol bytes the reader owes the peer
    std::optional<TerminalSize> newSize;
    bool showEnded = false;
    bool inputEnded = false;      // a pipe's or a file's end
    bool keyWaitStarted = false;  // the show has asked the keyboard for its key
    bool anyKeyTyped = false;
    bool over = false;
    bool writerDone = false;
};

}  // namespace term
