// The DOS program's entry (the linker script's program_main): the packed
// advert read into the advert table, then the show. A test build that
// takes its own entry plays the show through it too.
#pragma once

#include <stdint.h>

extern "C" [[noreturn]] uint8_t PlayShow();
