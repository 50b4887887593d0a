// The emulated PC's parts (its machine, VGA, keyboard and BIOS) are for the
// emulated PC itself and for the tests and benchmarks that look inside it.
// A program that shows the show drives the machine through
// platform/emu/emulated_pc.h and the value types beside it; its build has
// no ZINTHOS_EMU_INSIDE, so that reaching in past the door fails to compile
// and names the file that tried.
#pragma once

#if !defined(ZINTHOS_EMU_INSIDE)
#error "a part of the emulated PC: programs drive the machine through platform/emu/emulated_pc.h"
#endif
