// The advert: the board's name, its hours, its file areas, the dial-in
// lines of its two nodes and a closing call, over the backdrop.
#pragma once

#include "pages/page_line.h"

extern const PageLine kAdvertLines[8];

void ShowAdvertPage();
