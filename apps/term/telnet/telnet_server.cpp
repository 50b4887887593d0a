/*
 * Runs callers from connection to final report on the thread that calls Serve. Listen must come
 * first: it makes the epoll set, the recording and the listeners. Accept turns a connection into a
 * CallerLine; after that, socket events and timed wakes both drive the line and then hand it to
 * Watch, which either books its next wake or has Finish destroy it. The loop sleeps until the
 * earliest of those wakes or its own deadlines. Stop only writes to an eventfd, so it touches none
 * of the maps, which have no lock.
 */
#include "telnet/telnet_server.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace term {

const char kBusyMessage[] = "The board is busy: every line is taken. Please call again later.\r\n";

namespace {

using std::chrono::milliseconds;

constexpr int kEventsAtOnce = 256;
// Out of descriptors: the listeners rest this long, the callers waiting
// in the backlog meanwhile.
constexpr milliseconds kRestWhenFull{100};
// Callers given back their screens before the server goes.
constexpr milliseconds kEndGrace{3000};

SteadyTime Now() { return std::chrono::steady_clock::now(); }

// Where a socket listens, as the log writes it.
std::string ListeningAt(int socket, int& port) {
    sockaddr_storage name{};
    socklen_t length = sizeof name;
    // On failure the log gets "?" and the port keeps its earlier value.
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&name), &length) != 0) return "?";
    port = PortOf(reinterpret_cast<sockaddr*>(&name));
    return AddressText(reinterpret_cast<sockaddr*>(&name)) + ":" + std::to_string(port);
}

}  // namespace

TelnetServer::TelnetServer(ServerOptions options) : options(std::move(options)) {}

TelnetServer::~TelnetServer() {
    callers.clear();
    for (int listener : listeners) close(listener);
    if (epoll >= 0) close(epoll);
    if (stopEvent >= 0) close(stopEvent);
}

void TelnetServer::Listen() {
    epoll = epoll_create1(EPOLL_CLOEXEC);
    stopEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll < 0 || stopEvent < 0) throw std::runtime_error(std::string("epoll: ") + std::strerror(errno));
    show = std::make_unique<RecordedShow>(options.advert);
    // The emulated PCs that recorded it are gone: their memory goes back
    // to the system rather than waiting in the heap for the server's life.
    malloc_trim(0);
    pictures = std::make_unique<PictureCache>(*show);
    // An adopted socket listens already, so the address is not used; from here on the destructor
    // closes it like one opened here.
    if (options.listener >= 0) {
        listeners = {options.listener};
    } else {
        listeners = ListenOn(options.address);
    }
    epoll_event stop{EPOLLIN, {.fd = stopEvent}};
    epoll_ctl(epoll, EPOLL_CTL_ADD, stopEvent, &stop);
    for (int listener : listeners) {
        // Accept takes connections until none is left, so a blocking listener would hold up every
        // caller at that last accept4.
        fcntl(listener, F_SETFL, fcntl(listener, F_GETFL) | O_NONBLOCK);
        epoll_event in{EPOLLIN, {.fd = listener}};
        if (epoll_ctl(epoll, EPOLL_CTL_ADD, listener, &in) != 0)
            throw std::runtime_error(std::string("epoll: ") + std::strerror(errno));
        if (!addresses.empty()) addresses += " ";
        addresses += ListeningAt(listener, port);
    }
}

void TelnetServer::Stop() {
    // The eventfd keeps the count, so a Stop that comes after Listen but before Serve still ends
    // it. Before Listen there is no descriptor and the call does nothing.
    uint64_t one = 1;
    if (stopEvent >= 0) [[maybe_unused]]
        ssize_t n = write(stopEvent, &one, sizeof one);
}

void TelnetServer::Log(const std::string& line) {
    if (log) log(line);
}

void TelnetServer::Refuse(int socket, const std::string& address, const char* why) {
    // Nothing is retried: a peer that cannot take the text now loses it rather than holding up the
    // loop. MSG_NOSIGNAL keeps a peer already gone from raising SIGPIPE.
    send(socket, kBusyMessage, sizeof kBusyMessage - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    close(socket);
    Log("refused " + address + ": " + why);
}

void TelnetServer::Accept(int listener, SteadyTime now) {
    while (true) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        int socket = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The listeners are level-triggered, so a connection left in the backlog would
                // wake epoll_wait again at once. An empty event mask quiets them while they stay
                // in the set; Serve restores EPOLLIN after the rest.
                for (int l : listeners) {
                    epoll_event none{0, {.fd = l}};
                    epoll_ctl(epoll, EPOLL_CTL_MOD, l, &none);
                }
                listenersPaused = true;
                listenersResume = now + kRestWhenFull;
            }
            // Otherwise gone before being taken, or none left waiting.
            return;
        }
        std::string address = AddressText(reinterpret_cast<sockaddr*>(&peer));
        if (int(callers.size()) >= options.maxCallers) {
            ++refusedBusy;
            Refuse(socket, address, "every line is taken");
            continue;
        }
        // With the defaults, a third caller from one address is refused even when 14 of the 16
        // lines are free.
        if (perAddress[address] >= options.maxPerAddress) {
            ++refusedPerAddress;
            Refuse(socket, address, "that address has every line it may have");
            continue;
        }
        ++perAddress[address];
        auto caller = std::make_unique<CallerLine>(socket, address, *show, *pictures, options.line, now);
        CallerLine& added = *caller;
        callers[socket] = std::move(caller);
        callerCount = int(callers.size());
        // Edge-triggered, since a socket is writable nearly all the time and would otherwise keep
        // the loop awake. Adding it reports readiness that exists already, so bytes sent before
        // this point are not missed.
        epoll_event events{EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET, {.fd = socket}};
        epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &events);
        Watch(added);
    }
}

// Next time the caller asked to be woken, or its end.
void TelnetServer::Watch(CallerLine& caller) {
    // Finish destroys the caller, so the reference may be dead once Watch returns: the call comes
    // last wherever a line is handled.
    if (caller.Over()) {
        Finish(caller);
        return;
    }
    // A new serial outdates the caller's older wakes, which stay in the heap. If socket 9 waits
    // under serial 5 and is then watched again under 6, RunWakes finds 6 in wakeSerial and drops
    // the wake marked 5. Serials are not reused, so a later caller given descriptor 9 is not woken
    // by its predecessor's entries either.
    uint64_t serial = ++serials;
    wakeSerial[caller.Socket()] = serial;
    wakes.push_back({caller.NextWake(), caller.Socket(), serial});
    std::push_heap(wakes.begin(), wakes.end(), std::greater<>());
}

void TelnetServer::Finish(CallerLine& caller) {
    int socket = caller.Socket();
    // Taken before the erase below destroys the caller; the log and the callback work from this
    // report.
    CallerReport report = caller.Report();
    epoll_ctl(epoll, EPOLL_CTL_DEL, socket, nullptr);
    // The entry goes with the address's last caller, or the map would keep growing with addresses
    // no longer connected.
    if (--perAddress[report.address] <= 0) perAddress.erase(report.address);
    wakeSerial.erase(socket);
    callers.erase(socket);  // closes the socket
    callerCount = int(callers.size());
    Log(LogLineOf(report));
    if (onCallerEnd) onCallerEnd(report);
}

void TelnetServer::RunWakes(SteadyTime now) {
    // Only those due now: a caller that asks to be woken again at once (it
    // has more to read) waits for the others' turn.
    std::vector<Wake> due;
    while (!wakes.empty() && wakes.front().at <= now) {
        // pop_heap moves the earliest wake to the back, where it can be taken off.
        std::pop_heap(wakes.begin(), wakes.end(), std::greater<>());
        due.push_back(wakes.back());
        wakes.pop_back();
    }
    for (const Wake& wake : due) {
        auto serial = wakeSerial.find(wake.socket);
        if (serial == wakeSerial.end() || serial->second != wake.serial) continue;  // woken since
        // The lookup cannot fail: Finish erases a socket from wakeSerial and callers together.
        CallerLine& caller = *callers.at(wake.socket);
        caller.Wake(now);
        Watch(caller);
    }
}

void TelnetServer::Minute(SteadyTime now) {
    if (now < nextMinute) return;
    // Counted from now rather than from the time that was due, so a late turn logs one line and
    // not a burst to catch up.
    nextMinute = now + options.logInterval;
    Log("lines in use " + std::to_string(callers.size()) + " of " + std::to_string(options.maxCallers) +
        "; refused since the last count " + std::to_string(refusedBusy + refusedPerAddress) + " (" +
        std::to_string(refusedBusy) + " every line taken, " + std::to_string(refusedPerAddress) +
        " from an address with its lines taken); pictures kept " + std::to_string(pictures->Kinds()) + " kinds, " +
        std::to_string(pictures->Bytes() / 1024) + " KB");
    refusedBusy = refusedPerAddress = 0;
    pictures->Trim();
}

void TelnetServer::Serve() {
    epoll_event events[kEventsAtOnce];
    bool stopping = false;
    SteadyTime stopDeadline;
    nextMinute = Now() + options.logInterval;
    while (!(stopping && (callers.empty() || Now() >= stopDeadline))) {
        SteadyTime now = Now();
        SteadyTime next = std::min(nextMinute, wakes.empty() ? SteadyTime::max() : wakes.front().at);
        if (listenersPaused) next = std::min(next, listenersResume);
        if (stopping) next = std::min(next, stopDeadline);
        // Rounded up, because 0.4 ms cut to 0 would spin the loop until the deadline came. A
        // deadline already past gives a negative wait, which the clamp makes 0; epoll_wait would
        // take -1 as "for ever".
        auto wait = std::chrono::ceil<milliseconds>(next - now).count();
        int count = epoll_wait(epoll, events, kEventsAtOnce, int(std::clamp<long long>(wait, 0, 60'000)));
        now = Now();
        // A wait interrupted by a signal returns -1, which skips the events and goes on to the
        // wakes.
        for (int i = 0; i < count; ++i) {
            int fd = events[i].data.fd;
            if (fd == stopEvent) {
                if (!stopping) {
                    stopping = true;
                    stopDeadline = now + kEndGrace;
                    for (int listener : listeners) epoll_ctl(epoll, EPOLL_CTL_DEL, listener, nullptr);
                    std::vector<CallerLine*> all;
                    // Collected first, because Watch may erase a caller from the map being walked.
                    for (auto& [socket, caller] : callers) all.push_back(caller.get());
                    for (CallerLine* caller : all) {
                        caller->Stop(now);
                        Watch(*caller);
                    }
                }
                continue;
            }
            if (std::find(listeners.begin(), listeners.end(), fd) != listeners.end()) {
                if (!stopping) Accept(fd, now);
                continue;
            }
            auto found = callers.find(fd);
            // An earlier event in this batch, such as the stop, may have finished this caller.
            if (found == callers.end()) continue;
            CallerLine& caller = *found->second;
            if (events[i].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) caller.Readable(now);
            else caller.Writable(now);
            Watch(caller);
        }
        // After the events, so that a caller just served has a fresh serial and its older wake is
        // passed over.
        RunWakes(now);
        // Once stopping, the listeners are out of the epoll set and stay out.
        if (listenersPaused && now >= listenersResume && !stopping) {
            listenersPaused = false;
            for (int listener : listeners) {
                epoll_event in{EPOLLIN, {.fd = listener}};
                epoll_ctl(epoll, EPOLL_CTL_MOD, listener, &in);
            }
        }
        Minute(now);
    }
    // Those whose lines took nothing in the grace time go as they are.
    while (!callers.empty()) Finish(*callers.begin()->second);
}

}  // namespace term
