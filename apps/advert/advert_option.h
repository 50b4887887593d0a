// `--advert FILE`, as every program that shows the show takes it: the
// file read and checked, and turned into what the emulated PC plays.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "advert_reader.h"
#include "platform/emu/advert_data.h"

namespace advert {

// The advert in the file at `path` (used as given), or none after each
// fault has gone to `errors` as "FILE:LINE:COL: ...", one a line: the
// program then plays and writes nothing and exits with its usage status.
std::optional<emu::AdvertData> LoadAdvertOption(const std::string& path, std::ostream& errors);

// A read advert as the emulated PC plays it, or none and its faults, each
// "NAME:LINE:COL: ..." (`name` the file's, or where the text came from):
// what LoadAdvertOption does with a file, for an advert a program got
// otherwise (the web page's, fetched or inline).
struct AdvertToPlay {
    std::optional<emu::AdvertData> advert;
    std::vector<std::string> faults;
};
AdvertToPlay ToPlay(std::string_view name, const ReadResult& read);

}  // namespace advert
