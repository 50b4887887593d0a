// The window's advert file, played again from the start each time it is
// saved: the file read and checked as at start-up, and played on a
// machine switched on afresh; a file with faults is not played, each
// fault goes to standard error with its place, and the show plays on as
// it was.
#pragma once

#include <string>

#include "advert/advert_watch.h"

namespace window {

class ShowThread;

class AdvertReload : AdvertWatchListener {
public:
    // Watches `path` for `show`, which must outlive this. A folder that
    // cannot be watched is reported; the show plays all the same.
    AdvertReload(const std::string& path, ShowThread& show);

private:
    void Saved() override;
    void WatchEnded(const std::string& why) override;

    std::string path;
    ShowThread& show;
    AdvertWatch watch;  // last: its thread may call the above from the start
};

}  // namespace window
