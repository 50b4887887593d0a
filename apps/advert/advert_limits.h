// What an advert file may hold, named once: the reader refuses anything
// past these with an error that quotes them.
//
// Sized for the DOS program, which is to carry its advert as data after
// its code. At these limits an advert is at most 64 lines of five bytes'
// place and font, 2,048 bytes of text, and under a hundred bytes of
// prompt, pauses and colour stops: some 2.5 KiB, a small part of the
// 64 KiB a .COM may fill.
#pragma once

#include <cstddef>
#include <cstdint>

#include "effects/colour_ramp.h"   // kMostBackdropStops, kMostLetteringStops
#include "platform/video_modes.h"  // kScreenWidth, kScreenHeight: what a line must stay inside

namespace advert {

// Columns of a character cell; the shadow reaches two columns past a cell
// and one row below a glyph.
constexpr uint16_t kCellWidth = 8;
constexpr uint16_t kShadowRight = 2;
constexpr uint16_t kShadowDown = 1;

// Read in whole before anything else is looked at.
constexpr size_t kLargestFileBytes = 64 * 1024;

// Lines on the advert page, and again on the greetings page.
constexpr size_t kMostLinesOnAPage = 32;
// Bytes of text in every line of both pages and the prompt together. One
// text is held to the screen's width already: at most 38 characters, at
// x = 0 (x + 8 × (characters + 1) + 2 ≤ 320).
constexpr size_t kMostTextBytes = 2048;

// Each of the pauses: the black before the flash, the advert's hold and
// the prompt's pause before each letter.
constexpr uint32_t kLongestTimeMs = 10 * 60 * 1000;

// Colour stops of the backdrop's ramp and of the lettering's shade band;
// each run between two stops spans at least two palette entries. The
// show's own figures (effects/colour_ramp.h), which the DOS program's
// advert data is laid out for.
constexpr size_t kMostBackdropStops = ::kMostBackdropStops;
constexpr size_t kMostLetteringStops = ::kMostLetteringStops;

}  // namespace advert
