/*
 * Leaves the whole conversion to TableOf and returns its table.
 */
#include "to_show.h"

#include "advert_table_of.h"

namespace advert {

emu::AdvertData ToShow(const Advert& advert) { return TableOf(advert); }

}  // namespace advert
