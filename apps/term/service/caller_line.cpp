#include "service/caller_line.h"

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "terminal/caller_picture.h"

namespace term {

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The line's own send buffer, and the bytes it may hold unsent before the
// next picture waits: with these a picture goes out when the caller has
// taken nearly all of the last one, so the one it gets is the newest.
// Measured with the 56 kbit/s reader of the tests and bench/telnet_load:
// the kernel doubles the buffer asked for.
constexpr int kSendBuffer = 16 * 1024;
constexpr int kUnsentLow = 2 * 1024;
// What may wait for the caller's link beyond what the link holds: its
// rate (as it takes bytes) for this long, and at least the least; before
// the rate is known, the first.
constexpr std::chrono::duration<double> kInFlightTime{0.1};
constexpr size_t kLeastInFlight = 1024;
constexpr size_t kFirstInFlight = 16 * 1024;
constexpr milliseconds kLeastRecheck{10};
constexpr size_t kReadChunk = 4096;
// Reads at one wake before the other callers get their turn.
constexpr int kReadsAtOnce = 16;
// Protocol replies owed to a peer that does not read them: past this it
// is taken as stalled.
constexpr size_t kMostOwedBytes = 64 * 1024;
// How often what the caller took is looked at.
constexpr milliseconds kCheckInterval{500};
// A caller's client that answers telnet's questions but not the
// terminal's is waited for as long again as its telnet answers took, and
// at least this long: a terminal answers both in one go.
constexpr milliseconds kLeastReplyWait{250};
constexpr uint8_t kTelnetIac = 0xFF;
// ESC \\: ends a sixel, kitty or iTerm image; nothing outside one.
const char kStringTerminator[] = "\x1b\\";
// How long the screen's restoring may take when the show is over anyway.
constexpr milliseconds kLastWords{2000};
constexpr milliseconds kLeastResizeInterval{500};

}  // namespace

CallerLine::CallerLine(int socket, std::string address, const RecordedShow& show, PictureCache& pictures,
                       const LinePolicy& policy, SteadyTime now)
    : socket(socket), show(show), cache(pictures), policy(policy) {
    report.address = std::move(address);
    int one = 1, buffer = kSendBuffer, unsent = kUnsentLow;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    setsockopt(socket, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &unsent, sizeof unsent);
    connected = lastKey = lastTaken = lastCheck = now;
    nextWake = SteadyTime::max();
    probeDeadline = now + policy.replyTimeout;
    nextCheck = now + kCheckInterval;
    std::string start;
    telnet.Start(start);
    telnet.Send(kTerminalQueries, start);
    QueueOwn(std::move(start));
    Flush();
    WakeAt(probeDeadline);
}

CallerLine::~CallerLine() { close(socket); }

uint64_t CallerLine::ShowNs(SteadyTime now) const {
    return uint64_t(std::max<int64_t>(0, std::chrono::duration_cast<nanoseconds>(now - showStart).count()));
}

void CallerLine::WakeAt(SteadyTime when) { nextWake = std::min({nextWake, when, nextCheck}); }

void CallerLine::Queue(SharedBytes bytes) {
    if (bytes && !bytes->empty()) queue.push_back({std::move(bytes), 0});
}

void CallerLine::QueueOwn(std::string bytes) { Queue(std::make_shared<const std::string>(std::move(bytes))); }

size_t CallerLine::InFlightBudget() const {
    if (takeRate <= 0) return kFirstInFlight;
    // What the link itself holds (its rate for the shortest round trip),
    // and the little more that keeps it busy.
    return std::max(kLeastInFlight, size_t(takeRate * (kInFlightTime.count() + shortestRoundTrip)));
}

bool CallerLine::Flush() {
    roomAt.reset();
    while (!queue.empty() && phase != Phase::Over) {
        Piece& piece = queue.front();
        size_t most = piece.bytes->size() - piece.offset;
        if (phase == Phase::Showing) {
            // The show's bytes go into the line's buffers no faster than
            // the caller takes them: what waits here can still give way
            // to a newer picture or the end.
            int unacknowledged = 0;
            if (ioctl(socket, SIOCOUTQ, &unacknowledged) != 0) unacknowledged = 0;
            size_t budget = InFlightBudget();
            if (size_t(unacknowledged) >= budget) {
                double drain = takeRate > 0 ? (unacknowledged - budget / 2.0) / takeRate : 0;
                roomAt = std::chrono::steady_clock::now() +
                         std::max<nanoseconds>(kLeastRecheck, std::chrono::duration_cast<nanoseconds>(
                                                                  std::chrono::duration<double>(drain)));
                return false;
            }
            most = std::min(most, budget - size_t(unacknowledged));
        }
        ssize_t n = send(socket, piece.bytes->data() + piece.offset, most, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            piece.offset += size_t(n);
            report.bytesSent += uint64_t(n);
            if (piece.offset == piece.bytes->size()) queue.pop_front();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        queue.clear();
        if (report.ending.empty()) report.ending = "hung up";
        Close();
        return false;
    }
    return queue.empty();
}

void CallerLine::Readable(SteadyTime now) {
    moreToRead = true;
    Wake(now);
}

void CallerLine::Writable(SteadyTime now) { Wake(now); }

void CallerLine::Read(SteadyTime now) {
    char buffer[kReadChunk];
    for (int i = 0; i < kReadsAtOnce && phase != Phase::Over; ++i) {
        ssize_t n = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            moreToRead = false;
            return;
        }
        if (n <= 0) {
            moreToRead = false;
            End("hung up", false, now);
            return;
        }
        if (phase == Phase::Finishing) continue;  // the show is over: what it says is of no matter
        std::string terminal, owed;
        telnet.Receive(buffer, size_t(n), terminal, owed);
        if (!owed.empty()) {
            size_t queued = 0;
            for (const Piece& piece : queue) queued += piece.bytes->size() - piece.offset;
            if (queued + owed.size() > kMostOwedBytes) {
                End("stalled", false, now);
                return;
            }
            QueueOwn(std::move(owed));
        }
        TakeInput(terminal, now);
    }
}

void CallerLine::TakeInput(const std::string& terminal, SteadyTime now) {
    if (telnet.Interrupted()) {
        End("interrupted", true, now);
        return;
    }
    if (phase == Phase::Probing) {
        replies.Feed(terminal.data(), terminal.size());
        if (!settledAt && telnet.Settled()) {
            settledAt = now;
            probeDeadline = std::min(probeDeadline, now + std::max<nanoseconds>(kLeastReplyWait, now - connected));
        }
        if (replies.Replies().deviceAttributes && telnet.Settled()) StartShow(now);
        return;
    }
    if (phase != Phase::Showing) return;
    if (auto size = telnet.TakeResize()) {
        // NAWS leaves out the cell's pixels: those the terminal told stay.
        size->cellWidth = report.size.cellWidth;
        size->cellHeight = report.size.cellHeight;
        newSize = *size;
    }
    TakeResize(now);
    std::vector<TypedKey> typed;
    keys.Feed(terminal.data(), terminal.size(), typed);
    bool breakSent = telnet.TakeBreak();
    for (const TypedKey& key : typed) {
        // Ctrl-C ends the show at once, as in the terminal that started
        // the program: there it is the interrupt signal.
        if (key.key == emu::HostKey::C && key.modifiers.ctrl && !key.modifiers.alt) {
            End("interrupted", true, now);
            return;
        }
    }
    if (!typed.empty() || breakSent) lastKey = now;
    if (!ending && (!typed.empty() || breakSent)) {
        ending = show.EndingFor(breakSent && typed.empty() ? EndingKey::CtrlBreak : EndingKey::Ordinary, ShowNs(now));
        size_t kept = 0;
        while (kept < show.Opening().size() && show.Opening()[kept].atNs <= ending->openingUntilNs) ++kept;
        openingShown = std::max(kept, sent ? *sent + 1 : 0);
    }
}

void CallerLine::StartShow(SteadyTime now) {
    TerminalHints hints;
    hints.overTelnet = true;
    report.terminalType = telnet.TerminalType();
    if (!report.terminalType.empty()) hints.term = report.terminalType;
    report.choice = ChoiceFor(replies.Replies(), hints, policy.forcedMode);
    PictureRoom room = RoomFor(telnet.TakeResize().value_or(kBoardScreen), replies.Replies());
    report.picture = Describe(room);
    graphicsLimit = room.graphicsLimit;
    UseKind(room.size);
    Queue(pictures->Begin());
    openingShown = show.Opening().size();
    showStart = now;
    phase = Phase::Showing;
}

void CallerLine::TakeResize(SteadyTime now) {
    // A size a caller changes to costs its pictures' encoding: one change
    // a while, the newest, however many it sends.
    if (!newSize || now < lastResize + kLeastResizeInterval) {
        if (newSize) WakeAt(lastResize + kLeastResizeInterval);
        return;
    }
    if (!(Bounded(*newSize) == pictures->Kind().size)) {
        UseKind(*newSize);
        cache.Trim();
    }
    newSize.reset();
    lastResize = now;
}

void CallerLine::UseKind(const TerminalSize& size) {
    report.size = size;
    pictures = cache.For({report.choice, Bounded(size), graphicsLimit});
    lastSentOfKind = false;
}

size_t CallerLine::PictureCount() const { return openingShown + (ending ? ending->pictures.size() : 0); }

const ShownPicture& CallerLine::PictureAt(size_t k) const {
    return k < openingShown ? show.Opening()[k] : ending->pictures[k - openingShown];
}

void CallerLine::Advance(SteadyTime now) {
    TakeResize(now);
    // At the show's end the end is the newest there is, whatever was not
    // sent yet.
    if (ending && ShowNs(now) >= ending->endNs) {
        End("show ended", true, now);
        return;
    }
    // A picture waits until the line has taken all but a little of the
    // last: the little its link carries in kInFlightTime.
    if (!Flush()) {
        if (roomAt) WakeAt(*roomAt);
        return;
    }
    uint64_t t = ShowNs(now);
    size_t count = PictureCount();
    size_t next = sent ? *sent + 1 : 0;
    if (next < count && PictureAt(next).atNs <= t) {
        size_t due = next;
        while (due + 1 < count && PictureAt(due + 1).atNs <= t) ++due;
        bool follows = sent && due == *sent + 1 && lastSentOfKind && due < openingShown;
        Queue(follows ? pictures->AfterPrevious(due) : pictures->Whole(PictureAt(due).frame));
        report.framesDropped += due - next;
        ++report.framesSent;
        sent = due;
        lastSentOfKind = true;
        if (!Flush()) {
            if (roomAt) WakeAt(*roomAt);
            return;
        }
        next = due + 1;
    }
    if (next < count) {
        WakeAt(showStart + nanoseconds(PictureAt(next).atNs));
    } else if (ending) {
        if (t >= ending->endNs) End("show ended", true, now);
        else WakeAt(showStart + nanoseconds(ending->endNs));
    } else {
        SteadyTime promptEnd = showStart + nanoseconds(show.KeyWaitNs()) + policy.promptTimeout;
        if (now >= promptEnd) End("prompt timeout", true, now);
        else WakeAt(promptEnd);
    }
}

void CallerLine::Check(SteadyTime now) {
    nextCheck = now + kCheckInterval;
    int unacknowledged = 0;
    if (ioctl(socket, SIOCOUTQ, &unacknowledged) != 0) unacknowledged = 0;
    uint64_t taken = report.bytesSent - std::min<uint64_t>(report.bytesSent, uint64_t(unacknowledged));
    // The rate the caller takes bytes at, while it had bytes to take.
    double seconds = std::chrono::duration<double>(now - lastCheck).count();
    if (busyAtLastCheck && seconds > 0 && taken > takenBytes) {
        // A link busy for only part of the time looks slower than it is:
        // the rate follows a rise at once and a fall slowly.
        double measured = double(taken - takenBytes) / seconds;
        takeRate = measured > takeRate ? measured : (3 * takeRate + measured) / 4;
    }
    tcp_info info{};
    socklen_t infoLength = sizeof info;
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &infoLength) == 0 &&
        infoLength >= offsetof(tcp_info, tcpi_min_rtt) + sizeof info.tcpi_min_rtt && info.tcpi_min_rtt > 0)
        shortestRoundTrip = info.tcpi_min_rtt / 1e6;
    lastCheck = now;
    busyAtLastCheck = unacknowledged > 0 || !queue.empty();
    if (taken > takenBytes) {
        takenBytes = taken;
        lastTaken = now;
    }
    bool waiting = !queue.empty() || unacknowledged > 0;
    if (phase == Phase::Finishing) return;
    if (waiting && now - lastTaken >= policy.stallTimeout) {
        End("stalled", false, now);
    } else if (now - std::max(lastKey, lastTaken) >= policy.idleTimeout) {
        End("idle", true, now);
    }
}

void CallerLine::Wake(SteadyTime now) {
    if (phase == Phase::Over) return;
    nextWake = SteadyTime::max();
    if (moreToRead) Read(now);
    if (phase != Phase::Over && now >= nextCheck) Check(now);
    if (phase == Phase::Probing && now >= probeDeadline) StartShow(now);
    switch (phase) {
    case Phase::Probing:
        Flush();
        WakeAt(probeDeadline);
        break;
    case Phase::Showing: Advance(now); break;
    case Phase::Finishing:
        if (Flush() || now >= finishDeadline) Close();
        else WakeAt(finishDeadline);
        break;
    case Phase::Over: break;
    }
    if (phase != Phase::Over) nextWake = std::min(nextWake, nextCheck);
    if (moreToRead && phase != Phase::Over) nextWake = now;
}

void CallerLine::End(const char* why, bool giveScreenBack, SteadyTime now) {
    if (phase == Phase::Finishing || phase == Phase::Over) return;
    report.ending = why;
    if (phase == Phase::Showing) {
        // Pictures that came due and were never sent were dropped too.
        uint64_t t = ShowNs(now);
        size_t next = sent ? *sent + 1 : 0;
        while (next < PictureCount() && PictureAt(next).atNs <= t) {
            ++report.framesDropped;
            ++next;
        }
        if (giveScreenBack) {
            // The show is over: what it had yet to send is of no use, and
            // the end comes on time even to a caller that is behind.
            std::string cut;
            if (!queue.empty() && queue.front().offset > 0) {
                const std::string& bytes = *queue.front().bytes;
                size_t doubled = 0;
                while (doubled < queue.front().offset &&
                       uint8_t(bytes[queue.front().offset - 1 - doubled]) == kTelnetIac)
                    ++doubled;
                // Never half of a doubled IAC; then a string terminator,
                // in case the cut came inside an image.
                if (doubled % 2 == 1) cut.push_back(char(kTelnetIac));
                cut += kStringTerminator;
            }
            queue.clear();
            if (!cut.empty()) QueueOwn(std::move(cut));
            Queue(pictures->End());
        }
    }
    phase = Phase::Finishing;
    finishDeadline = now + kLastWords;
    if (!giveScreenBack) queue.clear();
    if (Flush()) Close();
}

void CallerLine::Stop(SteadyTime now) {
    End("stopped", true, now);
    if (phase != Phase::Over) WakeAt(finishDeadline);
}

void CallerLine::Close() {
    if (phase == Phase::Over) return;
    if (report.ending.empty()) report.ending = "hung up";
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - connected).count();
    shutdown(socket, SHUT_RDWR);
    phase = Phase::Over;
}

}  // namespace term
