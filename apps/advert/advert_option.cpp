#include "advert_option.h"

#include "advert_file.h"
#include "to_show.h"

namespace advert {

std::optional<emu::AdvertData> LoadAdvertOption(const std::string& path, std::ostream& errors) {
    ReadResult read = ReadAdvertFile(path);
    for (const Error& error : read.errors) errors << FormatError(path, error) << '\n';
    if (!read.advert) return std::nullopt;
    return ToShow(*read.advert);
}

}  // namespace advert
