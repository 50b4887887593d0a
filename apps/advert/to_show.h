// An advert as the show plays it: the emulated PC's advert table, filled
// from an advert the reader has checked.
#pragma once

#include "advert.h"
#include "platform/emu/advert_data.h"

namespace advert {

// The palette entries the advert has no colour for (the shadow's 128,
// 129 to 136 and 145, which nothing draws with) keep the show's own.
emu::AdvertData ToShow(const Advert& advert);

}  // namespace advert
