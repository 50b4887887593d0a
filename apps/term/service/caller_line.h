// One caller on the telnet service: its line, where it is in the show and
// what is still to be sent to it; the pictures themselves are the
// service's, shared. Driven by the server's event loop: it reads when the
// line has bytes, sends when the line takes them, and is woken at the time
// it asks for (its next picture, a time-out).
//
// What keeps a line: keys, and bytes the caller takes. Anything else it
// sends (NUL, telnet's NOP, the same negotiation again) keeps nothing.
//   idle         no key and nothing taken for the idle time-out;
//   stalled      bytes waiting and none taken for the stall time-out, even
//                when the whole show would fit in the line's buffers;
//   prompt       at the exit prompt, no key for the prompt time-out.
// The line keeps about one picture in flight: a caller that reads slowly
// is sent the newest picture when it has taken the last one, so that it
// sees fewer pictures, never a late show.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "service/caller_report.h"
#include "service/recorded_show.h"
#include "service/shared_pictures.h"
#include "telnet/telnet_transport.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_replies.h"

namespace term {

using SteadyTime = std::chrono::steady_clock::time_point;

struct LinePolicy {
    std::chrono::milliseconds replyTimeout{1500};
    std::chrono::seconds idleTimeout{300};
    std::chrono::seconds stallTimeout{30};
    std::chrono::seconds promptTimeout{60};
    std::optional<PictureMode> forcedMode;
};

class CallerLine {
public:
    CallerLine(int socket, std::string address, const RecordedShow& show, PictureCache& pictures,
               const LinePolicy& policy, SteadyTime now);
    ~CallerLine();
    CallerLine(const CallerLine&) = delete;
    CallerLine& operator=(const CallerLine&) = delete;

    void Readable(SteadyTime now);
    void Writable(SteadyTime now);
    void Wake(SteadyTime now);
    // The server's end: the screen given back if the line still takes it.
    void Stop(SteadyTime now);

    bool Over() const { return phase == Phase::Over; }
    SteadyTime NextWake() const { return nextWake; }
    int Socket() const { return socket; }
    const std::string& Address() const { return report.address; }
    const CallerReport& Report() const { return report; }

private:
    enum class Phase { Probing, Showing, Finishing, Over };
    struct Piece {
        SharedBytes bytes;
        size_t offset = 0;
    };

    void Queue(SharedBytes bytes);
    void QueueOwn(std::string bytes);
    bool Flush();
    size_t InFlightBudget() const;
    void Read(SteadyTime now);
    void TakeInput(const std::string& terminal, SteadyTime now);
    void StartShow(SteadyTime now);
    void TakeResize(SteadyTime now);
    void UseKind(const TerminalSize& size);
    void Advance(SteadyTime now);
    void Check(SteadyTime now);
    void End(const char* why, bool giveScreenBack, SteadyTime now);
    void Close();
    uint64_t ShowNs(SteadyTime now) const;
    void WakeAt(SteadyTime when);
    // The picture `k` of this caller's show, and its time.
    size_t PictureCount() const;
    const ShownPicture& PictureAt(size_t k) const;

    int socket;
    const RecordedShow& show;
    PictureCache& cache;
    LinePolicy policy;
    TelnetTransport telnet;
    ReplyParser replies;
    KeyDecoder keys;
    std::shared_ptr<PicturesOfKind> pictures;
    std::deque<Piece> queue;
    CallerReport report;
    Phase phase = Phase::Probing;

    SteadyTime connected, showStart, probeDeadline, finishDeadline, nextWake, nextCheck;
    std::optional<SteadyTime> settledAt;
    SteadyTime lastKey, lastTaken;
    uint64_t takenBytes = 0;  // bytes the caller's side has acknowledged
    SteadyTime lastCheck;
    bool busyAtLastCheck = false;
    double takeRate = 0;           // bytes a second, 0 until known
    double shortestRoundTrip = 0;  // seconds, as TCP measured it
    std::optional<ShowEnding> ending;
    size_t openingShown = 0;      // the opening's pictures in this caller's show
    std::optional<size_t> sent;   // the last picture sent
    bool lastSentOfKind = false;  // ... and in the current kind's pictures
    bool moreToRead = false;
    std::optional<TerminalSize> newSize;  // told, not yet taken
    SteadyTime lastResize;
    PixelLimit graphicsLimit;          // the terminal's largest image, whatever size it changes to
    std::optional<SteadyTime> roomAt;  // when the line will have room for more of the show
};

}  // namespace term
