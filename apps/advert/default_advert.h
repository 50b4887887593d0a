// The show as it is, as an advert file: adverts/zinthos.toml, built into
// the program (default_advert.cmake), for `zinthos-advert new` and as
// what every key of a sysop's file falls back to.
#pragma once

#include <string_view>

namespace advert {

std::string_view DefaultAdvertText();

}  // namespace advert
