#include "show/advert_table.h"

const AdvertTable* showAdvert = &kDefaultAdvert;

Text AdvertText(const AdvertTable& table, AdvertSpan span) {
    if (span.start > kAdvertMostTextBytes || span.length > kAdvertMostTextBytes - span.start) {
        return Text{table.textBytes, 0};
    }
    return Text{table.textBytes + span.start, span.length};
}
