/* A DOS .COM program: one segment, the image loaded at offset 100h behind
   the 256-byte PSP, code first with the start-up at 100h, then read-only
   data and data. The BSS (the program-state section with it) and the stack
   follow the image in memory but not in the file; the start-up code clears
   the BSS and checks that DOS gave the program room for both. */

OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(com_entry)

COM_LOAD_OFFSET = 0x100;   /* behind the PSP */
COM_MAX_BYTES = 65280;     /* 64 KiB less the PSP: the most DOS loads */
STACK_BYTES = 2048;        /* the program's deepest calls, plus BIOS and IRQ handlers */

SECTIONS
{
    . = COM_LOAD_OFFSET;
    .text : {
        KEEP(*(.com_entry))
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
        /* What no part of this program may have: static constructors
           (nothing would run them) and the tables of position-independent
           or dynamically linked code. */
        __must_stay_empty_start = .;
        *(.init_array .init_array.* .ctors .ctors.*)
        *(.got .got.plt .igot.plt .plt .iplt)
        __must_stay_empty_end = .;
    }
    .data : { *(.data .data.*) }
    __image_end = .;

    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        *(program_state)
        __bss_end = .;
    }
    __bss_bytes = __bss_end - __bss_start;

    . = ALIGN(16);
    . += STACK_BYTES;
    __stack_top = .;
    __program_paragraphs = (__stack_top + 15) / 16;

    /* The program: the show, unless a helper brings its own. */
    PROVIDE(program_main = _Z7RunShowv);

    /DISCARD/ : {
        *(.rel.* .rela.*)   /* a .COM image is never relocated */
        *(.note .note.*)
        *(.comment)
        *(.eh_frame .eh_frame_hdr)
        *(.fini_array .fini_array.* .dtors .dtors.*)
    }
}

ASSERT(__image_end - COM_LOAD_OFFSET <= COM_MAX_BYTES,
       "the program is larger than a .COM file can be (65,280 bytes)")
ASSERT(__must_stay_empty_end == __must_stay_empty_start,
       "the program has static constructors (which nothing would run) or position-independent code")
ASSERT(__stack_top <= 0xFFFE, "the image, BSS and stack do not fit in one 64 KiB segment")
