// `--advert FILE`, as every program that shows the show takes it: the
// file read and checked, and turned into what the emulated PC plays.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/emu/advert_data.h"

namespace advert {

// The advert in the file at `path` (used as given), or none after each
// fault has gone to `errors` as "FILE:LINE:COL: ...", one a line: the
// program then plays and writes nothing and exits with its usage status.
std::optional<emu::AdvertData> LoadAdvertOption(const std::string& path, std::ostream& errors);

}  // namespace advert
