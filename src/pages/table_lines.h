// A page's lines from an advert table, drawn as DrawPageLines draws the
// show's own: each line's ROM font selected where it changes.
#pragma once

#include <stdint.h>

#include "show/advert_table.h"

// At most kAdvertMostLines of `lines`, whatever `count` says.
void DrawTableLines(const AdvertTable& table, const AdvertLine* lines, uint8_t count);
