/*
 * Plays one show over one line, from the first queries to giving the screen back. Run probes the
 * terminal, picks mode and room, starts a thread for the emulated PC and one for writing, then
 * reads input itself until the writer is done. Frames reach the writer through slot; slot, over,
 * newSize, repliesOwed and the end flags are shared under mutex, and changed tells the writer of
 * them. ReadLoop sleeps in poll, where a condition variable cannot reach it, so the wake pipe
 * rouses it. Whichever of Stop and End first sets over also gives the report its ending.
 */
#include "terminal/session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "pictures/picture_room.h"
#include "platform/emu/bus_observer.h"
#include "platform/emu/emulated_pc.h"
#include "platform/interrupts.h"
#include "terminal/caller_picture.h"

namespace term {

namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Protocol replies owed to a peer that does not read: past this it is
// taken as gone.
constexpr size_t kMostOwedBytes = 64 * 1024;
constexpr size_t kReadChunk = 4096;
// How long the screen's restoring may take on a line that has stopped
// taking bytes, when the session is ending anyway.
constexpr milliseconds kLastWords{2000};

// Kept from 0 to 60,000 for poll, where a negative timeout would wait for ever. A deadline two
// hours off gives one minute; the callers loop and ask again.
int MillisecondsUntil(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - SteadyClock::now()).count();
    return int(std::max<long long>(0, std::min<long long>(left, 60'000)));
}

}  // namespace

namespace {

emu::MachineConfig SessionMachine(const SessionOptions& options) {
    emu::MachineConfig config;
    config.advert = options.advert;
    return config;
}

}  // namespace

// pc reads this->options because the parameter of that name has been moved from; options must
// therefore be declared before pc.
Session::Session(Line line, Transport& transport, SessionOptions options)
    : line(line), transport(transport), options(std::move(options)), pc(SessionMachine(this->options)) {
    // Run and the destructor know a failed pipe by the -1. Non-blocking ends let Wake pass over a
    // full pipe and let a drain of an empty one return at once.
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
}

Session::~Session() {
    if (wakePipe[0] >= 0) close(wakePipe[0]);
    if (wakePipe[1] >= 0) close(wakePipe[1]);
}

void Session::Wake() {
    char byte = 0;
    // A failed write to a full pipe loses nothing: the bytes already in it will wake the reader.
    [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
}

void Session::Stop() {
    {
        std::lock_guard lock(mutex);
        if (!over) report.ending = "stopped";
        over = true;
    }
    // The show thread looks at over only when a frame is done, so its clock is told as well.
    clock.RequestStop();
    changed.notify_all();
    if (wakePipe[1] >= 0) Wake();
}

void Session::End(const char* why) {
    {
        std::lock_guard lock(mutex);
        if (over) return;
        over = true;
        report.ending = why;
    }
    // ReadLoop is not woken from here: changed rouses the writer, which calls Wake on its way out.
    clock.RequestStop();
    changed.notify_all();
}

void Session::EndIfNoKeyCanCome() {
    bool waitsInVain = false;
    {
        std::lock_guard lock(mutex);
        // Input may end before or after the show starts waiting for a key, so both events run this
        // test, and the later one finds it true. End comes after the lock is released because it
        // takes the mutex itself.
        waitsInVain = inputEnded && keyWaitStarted && !anyKeyTyped;
    }
    if (waitsInVain) End("input ended");
}

void Session::InputEnded() {
    {
        std::lock_guard lock(mutex);
        inputEnded = true;
    }
    EndIfNoKeyCanCome();
}

void Session::KeyWaitStarted() {
    {
        std::lock_guard lock(mutex);
        keyWaitStarted = true;
    }
    EndIfNoKeyCanCome();
}

void Session::Resize(TerminalSize size) {
    {
        std::lock_guard lock(mutex);
        // Only the latest size is kept until the writer takes it.
        newSize = size;
    }
    changed.notify_all();
}

bool Session::ReadSome(std::string& terminalBytes) {
    char buffer[kReadChunk];
    ssize_t n =
        line.socket ? recv(line.in, buffer, sizeof buffer, MSG_DONTWAIT) : read(line.in, buffer, sizeof buffer);
    // Nothing to read just now is not the end of input; a count of 0 or another error is.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) return false;
    std::string owed;
    transport.Receive(buffer, size_t(n), terminalBytes, owed);
    if (!owed.empty()) {
        std::lock_guard lock(mutex);
        // With 65,000 bytes waiting, another 600 would pass 65,536: the result is then false,
        // which callers handle like a closed line.
        if (repliesOwed.size() + owed.size() > kMostOwedBytes) return false;
        repliesOwed += owed;
    }
    if (!owed.empty()) changed.notify_all();
    return true;
}

bool Session::WriteAll(const std::string& bytes, bool untilStop, std::chrono::milliseconds limit) {
    size_t done = 0;
    // The limit is on silence, not on the whole write: each byte count taken sets the deadline
    // anew, so a slow line that keeps moving is not given up.
    auto stall = std::min<std::chrono::milliseconds>(options.stallTimeout, limit);
    auto deadline = SteadyClock::now() + stall;
    while (done < bytes.size()) {
        if (untilStop) {
            std::lock_guard lock(mutex);
            if (over) return false;
        }
        ssize_t n = line.socket
                        ? send(line.out, bytes.data() + done, bytes.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL)
                        : write(line.out, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += size_t(n);
            report.bytesSent += uint64_t(n);
            deadline = SteadyClock::now() + stall;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (SteadyClock::now() >= deadline) return false;
            // Short waits, so that a stop is seen soon.
            pollfd out{line.out, POLLOUT, 0};
            poll(&out, 1, std::min(100, MillisecondsUntil(deadline)));
            continue;
        }
        return false;
    }
    return true;
}

// Runs before the other threads exist, so it writes the replies owed itself.
void Session::Probe() {
    std::string start;
    transport.Start(start);
    std::string queries;
    if (options.probe) transport.Send(kTerminalQueries, queries);
    if (!WriteAll(start + queries, false) || !options.probe) return;
    // One DA1 reply a round of queries: the second round is the graphics
    // limit, asked of sixel terminals only.
    int roundsAsked = 1;
    auto deadline = SteadyClock::now() + options.replyTimeout;
    while (SteadyClock::now() < deadline) {
        const TerminalReplies& told = replies.Replies();
        if (told.deviceAttributeReplies >= roundsAsked && transport.Settled()) {
            // One round is enough unless the terminal has sixel and has not yet told its graphics
            // size.
            if (roundsAsked > 1 || !told.sixel || told.graphicsWidth > 0) break;
            queries.clear();
            transport.Send(kGraphicsLimitQuery, queries);
            if (!WriteAll(queries, false)) return;
            roundsAsked = 2;
            deadline = SteadyClock::now() + options.replyTimeout;
            continue;
        }
        pollfd in{line.in, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the loop's own test of the deadline.
        if (poll(&in, 1, MillisecondsUntil(deadline)) <= 0) continue;
        std::string bytes;
        bool open = ReadSome(bytes);
        // Bytes read here go to the reply reader alone, so a key typed during the probe is not
        // passed to the show.
        replies.Feed(bytes.data(), bytes.size());
        std::string owed;
        {
            std::lock_guard lock(mutex);
            owed.swap(repliesOwed);
        }
        if (!owed.empty()) WriteAll(owed, false);
        if (!open) {
            // Where input may end, the show can still play to the output. Otherwise End sets over,
            // and Run starts no threads.
            if (line.inputMayEnd) {
                InputEnded();
            } else {
                End("hung up");
            }
            return;
        }
    }
}

void Session::ShowThread() {
    struct LiveDisplay : emu::Display {
        Session& session;
        explicit LiveDisplay(Session& session) : session(session) {}
        std::vector<uint8_t> lastShown;  // the picture last put in the slot
        bool FrameDone(const emu::Frame& frame) override {
            // Rows drawn anew may come out as they were: only a picture
            // that differs goes to the terminal.
            bool differs = frame.changed && frame.rgb != lastShown;
            if (differs) lastShown = frame.rgb;
            {
                std::lock_guard lock(session.mutex);
                if (session.over) return false;
                // Put under the same mutex the writer holds for Take, so a frame is not taken half
                // written.
                if (differs) session.slot.Put(frame);
            }
            if (differs) session.changed.notify_all();
            return true;
        }
    };
    // The show asks the keyboard BIOS for a key only at its exit prompt.
    struct KeyWaitWatch : emu::BusObserver {
        Session& session;
        explicit KeyWaitWatch(Session& session) : session(session) {}
        void Interrupt(uint8_t number, const Registers&) override {
            if (number == kKeyboardBiosInterrupt) session.KeyWaitStarted();
        }
    };
    LiveDisplay display(*this);
    KeyWaitWatch keyWait(*this);
    pc.Observe(&keyWait);
    pc.RunShow(display, &clock);
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the writer cannot test its condition just before the change and
        // then sleep through the notice.
        showEnded = true;
    }
    changed.notify_all();
}

void Session::WriterThread() {
    emu::Frame frame;
    bool haveFrame = false;
    std::string screen;
    std::string wire;
    bool pictureCutShort = false;
    while (true) {
        std::string owed;
        bool paint = false;
        bool finish = false;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return over || showEnded || slot.Full() || newSize || !repliesOwed.empty(); });
            if (over) break;
            // Everything shared is taken under the lock, and painting and writing follow outside
            // it: a slow line must not hold up the show or the reader.
            owed.swap(repliesOwed);
            if (newSize) {
                // NAWS and the kernel's window size often leave out the
                // cell's pixels: those the terminal told stay.
                if (newSize->cellWidth <= 0 || newSize->cellHeight <= 0) {
                    newSize->cellWidth = painter->Size().cellWidth;
                    newSize->cellHeight = painter->Size().cellHeight;
                }
                painter->Resize(*newSize);
                newSize.reset();
                // A new size redraws the last frame, as a still picture brings no new one; before
                // the first frame there is nothing to draw.
                paint = haveFrame;
            }
            if (slot.Take(frame)) {
                haveFrame = true;
                paint = true;
            }
            // The last frame may have been taken just above; it is then painted and the screen
            // ended in the same write.
            finish = showEnded && !slot.Full();
        }
        screen.clear();
        wire = owed;
        if (paint) {
            painter->Paint(frame, screen);
            ++report.framesShown;
        }
        if (finish) painter->End(screen);
        if (!screen.empty()) transport.Send(screen, wire);
        // Noted so that a failed write can be measured. With 12 bytes owed, 12 sent means that the
        // picture had not begun, and 13 that it had.
        uint64_t sentBefore = report.bytesSent;
        if (!WriteAll(wire, true)) {
            // The picture starts after the replies owed: cut short only if
            // some of it went out.
            pictureCutShort = paint && report.bytesSent - sentBefore > owed.size();
            // WriteAll also fails once over is set; End then leaves the earlier reason in place,
            // and the test after the loop depends on it.
            End("stalled");
            break;
        }
        if (finish) {
            End("show ended");
            break;
        }
    }
    // Stopped, idle or out of input, the line still works: the screen goes
    // back as it was.
    std::string ending;
    {
        std::lock_guard lock(mutex);
        ending = report.ending;
    }
    // After "show ended" the screen's end has been sent already, and after "stalled" or "hung up"
    // the line takes no more.
    if (ending == "stopped" || ending == "idle" || ending == "input ended") {
        screen.clear();
        wire.clear();
        painter->End(screen, pictureCutShort);
        transport.Send(screen, wire);
        // over is set by now, so asking WriteAll to heed a stop would make it return before its
        // first byte.
        WriteAll(wire, false, kLastWords);
    }
    {
        std::lock_guard lock(mutex);
        report.framesDropped = slot.Dropped();
        // Set before Wake, so that ReadLoop finds it true when it rises.
        writerDone = true;
    }
    Wake();
}

void Session::ReadLoop() {
    auto lastInput = SteadyClock::now();
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (writerDone) return;
        }
        SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::seconds(60);
        // Counted from the last input, not from now, so wakes and resizes do not put off the idle
        // end.
        if (options.idleTimeout.count() > 0) deadline = lastInput + options.idleTimeout;
        pollfd fds[2] = {{line.in, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        int ready = poll(fds, 2, MillisecondsUntil(deadline));
        if (ready < 0 && errno != EINTR) {
            End("hung up");
            continue;
        }
        if (fds[1].revents & POLLIN) {
            char drain[64];
            [[maybe_unused]] ssize_t n = read(wakePipe[0], drain, sizeof drain);
        }
        if (options.idleTimeout.count() > 0 && SteadyClock::now() >= lastInput + options.idleTimeout) {
            End("idle");
            continue;
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        std::string bytes;
        bool open = ReadSome(bytes);
        // Only bytes meant for the terminal count as input; a read that yields none leaves the
        // idle time running.
        if (!bytes.empty()) lastInput = SteadyClock::now();
        std::vector<TypedKey> typed;
        keys.Feed(bytes.data(), bytes.size(), typed);
        if (auto size = transport.TakeResize()) Resize(*size);
        // Keys a terminal sends faster than the show takes them are lost
        // past the keyboard's inbox, as they would be past the BIOS's buffer.
        if (!typed.empty()) {
            std::lock_guard lock(mutex);
            // Set before InputEnded can run below, so that a key piped in ahead of the end of
            // input counts, and the show is not ended as waiting in vain.
            anyKeyTyped = true;
        }
        for (const TypedKey& key : typed) pc.TypeKeyNow(key.key, key.modifiers);
        if (!open && line.inputMayEnd) {
            InputEnded();
        } else if (!open) {
            End("hung up");
        }
        if (transport.Interrupted()) End("hung up");
        if (!open) {
            // Nothing more to read: wait for the writer to finish.
            pollfd wake{wakePipe[0], POLLIN, 0};
            // A closed descriptor stays readable, and polling it again would return at once
            // without rest, so only the pipe is watched from here.
            while (true) {
                {
                    std::lock_guard lock(mutex);
                    if (writerDone) return;
                }
                poll(&wake, 1, 100);
                char drain[64];
                if (wake.revents & POLLIN) [[maybe_unused]]
                    ssize_t n = read(wakePipe[0], drain, sizeof drain);
            }
        }
    }
}

SessionReport Session::Run() {
    if (wakePipe[0] < 0) {
        report.ending = "no pipe";
        return report;
    }
    Probe();
    TerminalHints hints = options.hints;
    std::string type = transport.TerminalType();
    // A type the transport learned replaces the name given in the options.
    if (!type.empty()) hints.term = type;
    report.replies = replies.Replies();
    report.choice = ChoiceFor(report.replies, hints, options.forcedMode);
    if (report.choice.noColour) {
        std::lock_guard lock(mutex);
        report.ending = "no colour";
        return report;
    }
    // A size that came in during the probe goes before the one in the options.
    PictureRoom room = RoomFor(transport.TakeResize().value_or(options.size), report.replies);
    report.picture = Describe(room);
    painter.emplace(report.choice, room.size, room.graphicsLimit);

    bool started = false;
    {
        std::lock_guard lock(mutex);
        started = !over;
    }
    if (started) {
        std::string screen, wire;
        painter->Begin(screen);
        transport.Send(screen, wire);
        // Sent before the writer exists, so the two cannot mix on the line. After a stall the
        // threads still start, see over and finish, and the joins below hold either way.
        if (!WriteAll(wire, true)) End("stalled");
        std::thread show([this] { ShowThread(); });
        std::thread writer([this] { WriterThread(); });
        ReadLoop();
        // ReadLoop returns only when the writer is done, and over is set by then, so this keeps
        // the ending and just repeats the notice to the show thread before it is joined.
        Stop();
        writer.join();
        show.join();
    }
    std::lock_guard lock(mutex);
    return report;
}

}  // namespace term
