#include "show/advert_table.h"

Text AdvertText(const AdvertTable& table, AdvertSpan span) {
    if (span.start + span.length > kAdvertMostTextBytes) {
        return Text{table.textBytes, 0};
    }
    return Text{table.textBytes + span.start, span.length};
}
