// The system timer on a real PC: the BIOS tick count (IRQ 0, 18.2 a second)
// as the high 16 bits, and the position inside the current tick, read from
// the 8254's channel 0, as the low 16 bits.
//
// The BIOS runs channel 0 in mode 3 (square wave) with the full divisor of
// 65536: the count runs down by 2 from 65536 to 0 twice per tick, with the
// channel's output high in the first half and low in the second, and the
// tick's interrupt comes on the output's rising edge. The 8254's read-back
// command latches the output state together with the count, which tells
// the two halves apart. A channel that a resident program has set to mode 2
// (rate generator: the count runs down by 1, once per tick) reads right too.
//
// The count, the PIC's request register and the tick count are read with
// interrupts off, so that they belong together. The tick's interrupt can
// lag the count's wrap: while it is requested but not yet taken, the tick
// is counted here; before the request shows (DOSBox raises it a little
// after the count wraps), the reading would fall behind the one before by
// less than a tick, and the tick is counted for the same reason. The BIOS
// count goes back to 0 at midnight, so ticks are added up from one reading
// to the next rather than taken as they stand.
//
// Nothing here depends on the CPU's speed: no calibrated loops, no division.
#include "platform/bios_data_area.h"
#include "platform/pc.h"

namespace {

const uint16_t kPitChannel0 = 0x40;
const uint16_t kPitCommand = 0x43;
const uint8_t kReadBackChannel0 = 0xC2;  // 8254 read-back: status and count of channel 0
// Status byte: bit 7 the output pin; bit 1, the mode's low bit, set in
// mode 3, where the count runs down by 2.
const uint16_t kPicCommand = 0x20;
const uint8_t kPicReadRequests = 0x0A;   // OCW3: the next read of 20h is the IRR, IRQ 0 in bit 0
const uint32_t kTicksPerDay = 0x1800B0;  // where the BIOS count wraps at midnight
const int32_t kOneTick = 0x10000;

uint32_t lastBiosTicks PROGRAM_STATE;
uint16_t ticksSoFar PROGRAM_STATE;
uint32_t lastReading PROGRAM_STATE;

}  // namespace

uint32_t ReadTimerCount() {
    uint32_t count;
    __asm__ volatile(
        "0:\n\t"
        "pushfw\n\t"
        "cli\n\t"
        "movb   %[readBack], %%al\n\t"
        "outb   %%al, %[pitCommand]\n\t"
        "inb    %[pitChannel0], %%al\n\t"
        "movb   %%al, %%cl\n\t"  // CL: status
        "inb    %[pitChannel0], %%al\n\t"
        "movb   %%al, %%dl\n\t"
        "inb    %[pitChannel0], %%al\n\t"
        "movb   %%al, %%dh\n\t"  // DX: count
        "movb   %[readRequests], %%al\n\t"
        "outb   %%al, %[picCommand]\n\t"
        "inb    %[picCommand], %%al\n\t"
        "movb   %%al, %%ch\n\t"  // CH: interrupt requests
        "movw   %[biosData], %%ax\n\t"
        "movw   %%ax, %%fs\n\t"
        "movl   %%fs:%c[biosTicks], %%eax\n\t"
        "popfw\n\t"
        // A count of 0 is the instant of a reload: a real 8254 shows it with
        // the output of the half that begins, DOSBox with that of the half
        // that ends. It lasts an input clock; read again.
        "testw  %%dx, %%dx\n\t"
        "jz     0b\n\t"
        // DX: input clocks since the count was loaded.
        "negw   %%dx\n\t"
        "testb  $0x02, %%cl\n\t"
        "jz     1f\n\t"
        "shrw   %%dx\n\t"
        "testb  %%cl, %%cl\n\t"
        "js     1f\n\t"
        "orb    $0x80, %%dh\n\t"  // output low: the tick's second half
        "1:\n\t"
        // A tick's interrupt requested but not taken yet: the count is in
        // the tick's first half.
        "testb  $0x01, %%ch\n\t"
        "jz     2f\n\t"
        "testw  %%dx, %%dx\n\t"
        "js     2f\n\t"
        "incl   %%eax\n\t"
        "2:\n\t"
        "movl   %%eax, %%ecx\n\t"
        "subl   %[lastBiosTicks], %%eax\n\t"  // ticks since the last reading
        "jnc    3f\n\t"
        "addl   %[ticksPerDay], %%eax\n\t"  // past midnight
        "3:\n\t"
        "movl   %%ecx, %[lastBiosTicks]\n\t"
        "addw   %[ticksSoFar], %%ax\n\t"
        "movw   %%ax, %[ticksSoFar]\n\t"
        "shll   $16, %%eax\n\t"
        "movw   %%dx, %%ax\n\t"
        // Behind the last reading by less than a tick: a wrap whose
        // interrupt has not been requested yet.
        "movl   %%eax, %%ecx\n\t"
        "subl   %[lastReading], %%ecx\n\t"
        "jns    4f\n\t"
        "cmpl   %[minusOneTick], %%ecx\n\t"
        "jl     4f\n\t"
        "addl   %[oneTick], %%eax\n\t"
        "4:\n\t"
        "movl   %%eax, %[lastReading]"
        : "=&a"(count), [lastBiosTicks] "+m"(lastBiosTicks), [ticksSoFar] "+m"(ticksSoFar),
          [lastReading] "+m"(lastReading)
        : [readBack] "i"(kReadBackChannel0), [pitCommand] "i"(kPitCommand), [pitChannel0] "i"(kPitChannel0),
          [readRequests] "i"(kPicReadRequests), [picCommand] "i"(kPicCommand), [biosData] "i"(kBiosDataSegment),
          [biosTicks] "i"(kBdaTimerTicks), [ticksPerDay] "i"(kTicksPerDay), [oneTick] "i"(kOneTick),
          [minusOneTick] "i"(-kOneTick)
        : "ecx", "edx", "cc");
    return count;
}
