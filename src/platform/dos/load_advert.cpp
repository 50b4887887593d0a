// LoadProgramAdvert: the packed advert's records (show/packed_advert.h),
// from the end of the program's image, read with lodsb into the table the
// show plays (advert_block.cpp). Written out because the compiler's 16-bit
// code for the same loop, all 32-bit pointers and operand-size prefixes,
// is three times the size, and ZINTHOS.COM has 4 KiB for everything. The
// host programs' tests read the same bytes with the portable reader
// (show/packed_advert.cpp); the DOSBox tests play the show's advert and a
// board's own with this one.
//
// From the linker script: __advert_packed, where the records begin, and
// __bss_start, where reading stops at the latest. SI reads, BP is where it
// stops, BX is the table, DI the offset a record writes to; CL counts its
// bytes, DX holds its stride, CH its step and AL the byte. Every register
// is the caller's again at the end.
#include "show/packed_advert.h"

static_assert(kAdvertTableBytes == 3152 && kCopyStep == 0x80, "the figures written into the assembly below");

asm(R"(
    .pushsection .text.LoadProgramAdvert, "ax"
    .code16
    .globl LoadProgramAdvert
LoadProgramAdvert:
    pushal
    mov     $__advert_packed, %si
    mov     $__bss_start, %bp
    mov     $programAdvert, %bx
.Lrecord:
    call    .Lbyte
    mov     %al, %ah
    call    .Lbyte
    xchg    %al, %ah
    mov     %ax, %di                # the offset of the record's first byte
    call    .Lbyte
    test    %al, %al
    jz      .Ldone                  # a record of no bytes ends them
    mov     %al, %cl
    call    .Lbyte
    xor     %dx, %dx
    mov     %al, %dl                # the stride
    call    .Lbyte
    mov     %al, %ch                # the step
    call    .Lbyte                  # the first byte
.Lput:
    cmp     $3152, %di
    jae     .Lpast                  # past the table: left out
    mov     %al, (%bx,%di)
.Lpast:
    add     %dx, %di
    dec     %cl
    jz      .Lrecord
    cmp     $0x80, %ch
    je      .Lcopy
    add     %ch, %al                # a ramp: the next is this one plus the step
    jmp     .Lput
.Lcopy:
    call    .Lbyte
    jmp     .Lput
.Ldone:
    popal
    retl

# AL: the next byte, or 0 past the end.
.Lbyte:
    mov     $0, %al
    cmp     %bp, %si
    jae     .Lend
    lodsb
.Lend:
    ret
    .code16gcc
    .popsection
)");
