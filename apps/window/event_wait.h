// The event loop's wait: for the next SDL event, which may be one that
// another thread (the show's, the signal watcher) pushed.
//
// SDL_WaitEvent would do, but on X it wakes its waiting thread through
// the X server: a thread that pushes an event sends the window a message
// over a second connection, which the server passes back. That is two
// more processes woken for every picture the show posts. On X this waits
// on the connection to the server and on an eventfd of its own instead;
// on other video drivers it leaves the wait to SDL.
#pragma once

#include <SDL.h>

namespace window {

class EventWait {
public:
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // The window whose connection to wait on (X only); before any Next.
    void WaitOn(SDL_Window* window);
    // From any thread: pushes `event` and wakes the waiting thread.
    void Push(SDL_Event& event);
    // On the event loop's thread: the next event; false when SDL fails.
    bool Next(SDL_Event& event);

private:
    int wakeFd = -1;        // -1 when the system had none: SDL waits
    int connectionFd = -1;  // the X server's, or -1: SDL waits
    void* xDisplay = nullptr;
};

}  // namespace window
