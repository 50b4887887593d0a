// What an advert file may hold, named once: the reader refuses anything
// past these with an error that quotes them.
//
// Sized for the DOS program, which carries its advert packed after its
// code (show/packed_advert.h). At these limits an advert packs to some
// 3.2 KiB (tests/adverts/largest.toml: 3,221 bytes, a program of 6,777),
// a small part of the 57,088 bytes a ZINTHOS.COM may have.
#pragma once

#include <cstddef>
#include <cstdint>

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
// each run between two stops spans at least two palette entries.
constexpr size_t kMostBackdropStops = 16;
constexpr size_t kMostLetteringStops = 4;

}  // namespace advert
