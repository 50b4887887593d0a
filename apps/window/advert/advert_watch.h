// The advert file the window plays, watched for saves. The kernel's
// inotify watches the file's folder, not the file: an editor that saves by
// writing a new file and renaming it over the old one (or by moving the
// old one aside first) would leave a watch on the file itself on the old,
// nameless one. A save is a burst of events (truncated, written, closed;
// or created, written, renamed); the watch waits until the file has been
// left alone a moment, so that it is read once, whole.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace window {

// A save's events come within a few milliseconds of each other: an editor
// writes a file of a few kilobytes in one go. A tenth of a second with
// none ends the burst, well inside the second a sysop waits for an edit
// to show.
constexpr std::chrono::milliseconds kSaveSettles{100};
// A file that is written on and on is read all the same, half a second
// after its first event; a read that finds it half written reports that,
// and the next burst reads it again.
constexpr std::chrono::milliseconds kLongestSave{500};

struct AdvertWatchListener {
    virtual ~AdvertWatchListener() = default;
    // On the watch's thread, after each save.
    virtual void Saved() = 0;
    // On the watch's thread, once: the folder went away or could not be
    // read; nothing is watched from now on.
    virtual void WatchEnded(const std::string& why) = 0;
};

class AdvertWatch {
public:
    // Watches the file at `path` (as given). Error() says why nothing is
    // watched, if nothing is.
    AdvertWatch(const std::string& path, AdvertWatchListener& listener);
    ~AdvertWatch();  // stops watching and waits for the watch's thread
    AdvertWatch(const AdvertWatch&) = delete;
    AdvertWatch& operator=(const AdvertWatch&) = delete;

    const std::string& Error() const { return error; }

private:
    void Watch();
    // Reads the events waiting: whether one was the file's; false in
    // `watching` once the folder's watch has ended.
    bool TakeEvents(bool& watching);

    AdvertWatchListener& listener;
    std::string folder;
    std::string name;
    std::string error;
    int inotifyFd = -1;
    int stopFd = -1;
    std::thread thread;
};

}  // namespace window
