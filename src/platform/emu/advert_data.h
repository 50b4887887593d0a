// The advert a run plays, as a program hands it to the emulated PC: the
// show's own advert table (show/advert_table.h), plain data of a fixed
// size with no pointers, copied into the MachineConfig.
#pragma once

#include "show/advert_table.h"

namespace emu {

using AdvertData = ::AdvertTable;

// The show as it comes.
inline const AdvertData& DefaultAdvertData() { return ::kDefaultAdvert; }

}  // namespace emu
