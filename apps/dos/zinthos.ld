/* A DOS .COM program: one segment, the image loaded at offset 100h behind
   the 256-byte PSP, code first with the start-up at 100h, then read-only
   data and data, then the packed advert and its trailer (the file's last
   bytes), which zinthos-advert replaces: an advert of any size up to
   COM_MOST_BYTES keeps the code and its addresses as they are. The BSS
   (the program-state section with it) and the stack sit at the top of the
   segment, above the largest image, so that a longer advert never runs
   into them; they are not in the file, and the start-up code clears the
   BSS and checks that DOS gave the program the whole segment. */

OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(com_entry)

COM_LOAD_OFFSET = 0x100;   /* behind the PSP */
SEGMENT_BYTES = 0x10000;   /* a .COM's one segment: code, data and stack */
STACK_BYTES = 2048;        /* the program's deepest calls, plus BIOS and IRQ handlers */
BSS_BYTES = 6144;          /* the BSS's room: the advert table's 3,236 bytes and the rest */
BSS_START = SEGMENT_BYTES - STACK_BYTES - BSS_BYTES;
/* The most bytes the .COM file may have: 64 KiB less the PSP, the BSS and
   the stack, 57,088. The trailer tells zinthos-advert. */
COM_MOST_BYTES = BSS_START - COM_LOAD_OFFSET;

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
    /* The packed advert goes here, before the trailer; the linked image
       has none, and zinthos-advert puts one in. */
    .advert : {
        __advert_packed = .;
        KEEP(*(.advert_trailer))
    }
    __image_end = .;

    .bss BSS_START (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        *(program_state)
        __bss_end = .;
    }
    __bss_bytes = __bss_end - __bss_start;

    __stack_top = SEGMENT_BYTES - 4;
    __program_paragraphs = SEGMENT_BYTES / 16;

    /* The program: the show with its packed advert, unless a helper brings
       its own. */
    PROVIDE(program_main = PlayShow);

    /DISCARD/ : {
        *(.rel.* .rela.*)   /* a .COM image is never relocated */
        *(.note .note.*)
        *(.comment)
        *(.eh_frame .eh_frame_hdr)
        *(.fini_array .fini_array.* .dtors .dtors.*)
    }
}

ASSERT(__image_end - COM_LOAD_OFFSET <= COM_MOST_BYTES,
       "the program is larger than a .COM file can be (57,088 bytes, below its BSS and stack)")
ASSERT(__must_stay_empty_end == __must_stay_empty_start,
       "the program has static constructors (which nothing would run) or position-independent code")
ASSERT(__bss_end <= BSS_START + BSS_BYTES, "the BSS is larger than its room (6,144 bytes)")
