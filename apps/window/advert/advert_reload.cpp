#include "advert/advert_reload.h"

#include <cstdio>
#include <optional>
#include <sstream>

#include "advert_option.h"
#include "show_thread.h"

namespace window {

namespace {

// One write for a whole report, so that no other message lands inside it.
void PrintReport(const std::string& lines) {
    std::fputs(lines.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

AdvertReload::AdvertReload(const std::string& advertPath, ShowThread& played)
    : path(advertPath), show(played), watch(advertPath, *this) {
    if (!watch.Error().empty()) PrintReport("zinthos: " + watch.Error() + "; the show plays without reloading it\n");
}

void AdvertReload::Saved() {
    std::ostringstream faults;
    if (std::optional<emu::AdvertData> advert = advert::LoadAdvertOption(path, faults)) {
        show.Replay(*advert);
        return;
    }
    PrintReport(faults.str() + "zinthos: " + path + " not played; the show plays on as it was\n");
}

void AdvertReload::WatchEnded(const std::string& why) { PrintReport("zinthos: " + why + "\n"); }

}  // namespace window
