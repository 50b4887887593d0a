#include "event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace window {

EventWait::EventWait() : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

EventWait::~EventWait() {
    if (wakeFd >= 0) close(wakeFd);
}

void EventWait::WaitOn(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (wakeFd >= 0 && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        xDisplay = info.info.x11.display;
        connectionFd = ConnectionNumber(info.info.x11.display);
    }
}

void EventWait::Push(SDL_Event& event) {
    SDL_PushEvent(&event);
    if (wakeFd < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd, &one, sizeof one);
}

bool EventWait::Next(SDL_Event& event) {
    if (connectionFd < 0) return SDL_WaitEvent(&event) == 1;
    auto* display = static_cast<Display*>(xDisplay);
    // SDL_PollEvent is no use here: it stops at the end of each pump, and
    // an event pushed after that would wait behind it while this sleeps.
    auto take = [&] { return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; };
    for (;;) {
        if (take()) return true;
        // Emptied before the pump, so that a push from now on wakes the poll.
        uint64_t wakes;
        [[maybe_unused]] ssize_t n = read(wakeFd, &wakes, sizeof wakes);
        SDL_PumpEvents();
        if (take()) return true;
        // The pump has read what the connection had; events Xlib read since
        // (with a reply, say) would not wake the poll. What is still
        // buffered goes out before the sleep.
        XFlush(display);
        if (XEventsQueued(display, QueuedAlready) > 0) continue;
        pollfd ready[] = {{connectionFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (poll(ready, 2, -1) < 0 && errno != EINTR) return false;
    }
}

}  // namespace window
