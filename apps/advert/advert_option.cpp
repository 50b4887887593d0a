/*
 * Carries a read advert on to the show: faults become lines of text, and only a read with an
 * advert and no faults is converted, so a caller gets an advert or its faults.
 */
#include "advert_option.h"

#include "advert_file.h"
#include "to_show.h"

namespace advert {

AdvertToPlay ToPlay(std::string_view name, const ReadResult& read) {
    AdvertToPlay result;
    for (const Error& error : read.errors) result.faults.push_back(FormatError(name, error));
    if (read.advert && read.errors.empty()) result.advert = ToShow(*read.advert);
    return result;
}

std::optional<emu::AdvertData> LoadAdvertOption(const std::string& path, std::ostream& errors) {
    AdvertToPlay toPlay = ToPlay(path, ReadAdvertFile(path));
    for (const std::string& fault : toPlay.faults) errors << fault << '\n';
    return toPlay.advert;
}

}  // namespace advert
