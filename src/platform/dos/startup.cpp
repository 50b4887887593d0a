// The program's first instructions, at CS:0100h of a .COM image. DOS hands
// over with CS = DS = ES = SS = the PSP's segment; the start-up checks that
// the machine can run the program at all, moves the stack to its own area
// above the BSS, clears the BSS, points GS at the mode 13h frame buffer for
// WriteFrameBufferByte, and calls the program. Nothing else runs first:
// there are no static constructors.
//
// The checks run in 8086 code, so that an older machine gets a message
// instead of an invalid opcode:
// - a 386: FLAGS bits 12 to 15 are stuck at 1 on an 8086 and 80186, and
//   bits 12 to 14 (IOPL, NT) stuck at 0 on an 80286 in real mode;
// - a VGA: interrupt 10h AX=1A00h answers AL=1Ah with an active display
//   code of 7 (monochrome) or 8 (colour) on a VGA;
// - room for the image, the BSS and the stack: PSP word 2 is the first
//   paragraph past the memory DOS gave the program.
// Messages go to standard error, and the program ends with 1.
//
// The linker script places section .com_entry at 100h and supplies
// __bss_start, __bss_bytes, __stack_top, __program_paragraphs (PSP, image,
// BSS and stack) and program_main (the show's RunShow, unless a test
// helper provides its own).

asm(R"(
    .pushsection .com_entry, "ax"
    .code16
    .globl com_entry
com_entry:
    cld

    pushf
    pop     %ax
    mov     %ax, %bx                # the flags DOS started us with
    and     $0x0FFF, %ax
    push    %ax
    popf
    pushf
    pop     %ax
    and     $0xF000, %ax
    cmp     $0xF000, %ax
    je      .Lnot386
    mov     %bx, %ax
    or      $0x7000, %ax
    push    %ax
    popf
    pushf
    pop     %ax
    push    %bx
    popf
    test    $0x7000, %ax
    jz      .Lnot386

    mov     $0x1A00, %ax
    int     $0x10
    cmp     $0x1A, %al
    jne     .Lnovga
    cmp     $0x07, %bl
    je      .Lvga
    cmp     $0x08, %bl
    jne     .Lnovga
.Lvga:

    mov     %cs, %ax
    mov     2, %bx                  # PSP: first paragraph past our memory
    sub     %ax, %bx
    cmp     $__program_paragraphs, %bx
    jb      .Lnomemory

    movl    $__stack_top, %esp
    mov     $__bss_start, %di
    mov     $__bss_bytes, %cx
    xor     %al, %al
    rep stosb
    mov     $0xA000, %ax            # the mode 13h frame buffer
    mov     %ax, %gs
    calll   program_main
    mov     $0x4C, %ah              # a program that returns ends with AL
    int     $0x21

.Lnot386:
    mov     $.Lnot386_text, %dx
    mov     $.Lnot386_end - .Lnot386_text, %cx
    jmp     .Lrefuse
.Lnovga:
    mov     $.Lnovga_text, %dx
    mov     $.Lnovga_end - .Lnovga_text, %cx
    jmp     .Lrefuse
.Lnomemory:
    mov     $.Lnomemory_text, %dx
    mov     $.Lnomemory_end - .Lnomemory_text, %cx
.Lrefuse:
    mov     $2, %bx                 # standard error
    mov     $0x40, %ah
    int     $0x21
    mov     $0x4C01, %ax
    int     $0x21

.Lnot386_text:
    .ascii  "ZINTHOS needs a 386.\r\n"
.Lnot386_end:
.Lnovga_text:
    .ascii  "ZINTHOS needs a VGA.\r\n"
.Lnovga_end:
.Lnomemory_text:
    .ascii  "Not enough memory.\r\n"
.Lnomemory_end:

    .code16gcc
    .popsection
)");
