#include "advert_watch.h"

#include <limits.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace window {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Everything a save may do to the file's name in the folder; the folder's
// own end (deleted, moved, its file system unmounted) ends the watch.
constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kFolderEnds = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

AdvertWatch::AdvertWatch(const std::string& path, AdvertWatchListener& watchListener) : listener(watchListener) {
    std::filesystem::path file(path);
    folder = file.has_parent_path() ? file.parent_path().string() : ".";
    name = file.filename().string();
    inotifyFd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (inotifyFd < 0 || stopFd < 0) {
        error = SystemError("cannot watch " + path + " for changes");
        return;
    }
    if (inotify_add_watch(inotifyFd, folder.c_str(), kFileEvents | kFolderEnds | IN_ONLYDIR) < 0) {
        error = SystemError("cannot watch the folder " + folder + " for changes to " + name);
        return;
    }
    thread = std::thread([this] { Watch(); });
}

AdvertWatch::~AdvertWatch() {
    if (thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(stopFd, &one, sizeof one);
        thread.join();
    }
    if (inotifyFd >= 0) close(inotifyFd);
    if (stopFd >= 0) close(stopFd);
}

bool AdvertWatch::TakeEvents(bool& watching) {
    // As inotify(7) gives them: whole events, each with its name padded.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    bool touched = false;
    for (;;) {
        ssize_t n = read(inotifyFd, buffer, sizeof buffer);
        if (n <= 0) return touched;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            // Events were lost: the file may have been among them.
            if (event->mask & IN_Q_OVERFLOW) touched = true;
            if (event->mask & kFolderEnds) watching = false;
            if (event->len > 0 && name == event->name) touched = true;
        }
    }
}

void AdvertWatch::Watch() {
    bool pending = false;
    SteadyClock::time_point firstEvent, lastEvent;
    for (;;) {
        int timeoutMs = -1;
        if (pending) {
            auto due = std::min(lastEvent + kSaveSettles, firstEvent + kLongestSave);
            auto left = std::chrono::ceil<std::chrono::milliseconds>(due - SteadyClock::now());
            timeoutMs = int(std::max<int64_t>(0, left.count()));
        }
        pollfd ready[] = {{inotifyFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (poll(ready, 2, timeoutMs) < 0 && errno != EINTR) {
            listener.WatchEnded(SystemError("cannot wait for changes to " + name));
            return;
        }
        if (ready[1].revents) return;
        bool watching = true;
        if (ready[0].revents && TakeEvents(watching)) {
            lastEvent = SteadyClock::now();
            if (!pending) firstEvent = lastEvent;
            pending = true;
        }
        if (!watching) {
            listener.WatchEnded("the folder " + folder + " is gone; " + name + " is no longer watched for changes");
            return;
        }
        auto now = SteadyClock::now();
        if (pending && (now >= lastEvent + kSaveSettles || now >= firstEvent + kLongestSave)) {
            pending = false;
            listener.Saved();
        }
    }
}

}  // namespace window
