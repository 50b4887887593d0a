// The advert: the board's name, its hours, its file areas, the dial-in
// lines of its two nodes and a closing call, over the backdrop.
#pragma once

#include "pages/page_line.h"

// The nodes' dial-in numbers, 17 characters each.
#define NODE1_NUMBER "+1 (555) 010-4477"
#define NODE2_NUMBER "+1 (555) 010-4478"

// The show's own advert lines: kDefaultAdvert's (adverts/zinthos.toml
// holds the same, which the DOS program is built with).
inline constexpr PageLine kAdvertLines[8] = {
    {Rom8x16, 65, 10, MakeText(" -* ZINTHOS BBS *-")},
    {Rom8x16, 50, 30, MakeText("  -oPEN 24h EverY dAY-")},
    {Rom8x8, 50, 45, MakeText("   -Files Amiga & PC-")},
    {Rom8x8, 30, 60, MakeText("dEMOS,iNTROS,uTILS,gAMES,mUZIK")},
    {Rom8x8, 30, 70, MakeText("tABS,sEXX,aND mORE............")},
    {Rom8x8, 30, 85, MakeText("nODE1: " NODE1_NUMBER " v34 ")},
    {Rom8x8, 30, 95, MakeText("nODE2: " NODE2_NUMBER " v32.BIzzE")},
    {Rom8x8, 90, 115, MakeText(" cALL oR dIE!")},
};

// Draws the advert table's advert lines.
void ShowAdvertPage();
