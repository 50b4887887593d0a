// The registers an interrupt call takes and gives back. The caller fills
// in what the function needs; `flags` is what the interrupt returned
// (carry in bit 0, zero in bit 6).
//
// Freestanding: nothing beyond <stdint.h>.
#pragma once

#include <stdint.h>

struct Registers {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
    uint16_t bp;
    uint16_t ds;
    uint16_t es;
    uint16_t flags;
};
