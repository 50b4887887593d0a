#!/bin/sh
# The DOS linker script's guards. The program's BSS (6,144 bytes of room)
# and its 2,048-byte stack sit at the top of its 64 KiB segment, so that
# the image, whose packed advert may grow, stays below them: 57,088 bytes
# at most (64 KiB less the PSP, the BSS and the stack). A BSS past its
# room, and a static constructor, which nothing in a .COM would run, fail
# the link too.
#
#   link_limits_test.sh <linker script>
set -eu
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Links an image of <bytes> bytes of code, plus <extra> assembly, into
# image.com.
image() {
    bytes=$1
    extra=${2:-}
    cat > "$work/image.s" <<ASM
    .section .com_entry, "ax"
    .globl com_entry
com_entry:
    ret
    .fill $((bytes - 1)), 1, 0
$extra
ASM
    as --32 -o "$work/image.o" "$work/image.s"
    ld -m elf_i386 -T "$script" --no-warn-rwx-segments -o "$work/image.elf" "$work/image.o" \
        > "$work/ld.log" 2>&1 &&
        objcopy -O binary "$work/image.elf" "$work/image.com"
}

expect_link() {
    description=$1
    bytes=$2
    if ! image "$bytes"; then
        echo "FAIL: $description does not link:"
        cat "$work/ld.log"
        status=1
    elif [ "$(wc -c < "$work/image.com")" -ne "$bytes" ]; then
        echo "FAIL: $description gives a .COM of $(wc -c < "$work/image.com") bytes"
        status=1
    else
        echo "ok: $description links"
    fi
}

expect_refusal() {
    description=$1
    message=$2
    shift 2
    if image "$@"; then
        echo "FAIL: $description links"
        status=1
    elif grep -q "$message" "$work/ld.log"; then
        echo "ok: $description is refused: $message"
    else
        echo "FAIL: $description is refused, but not for the reason expected:"
        cat "$work/ld.log"
        status=1
    fi
}

expect_link "an image of 57,088 bytes" 57088
expect_refusal "an image of 57,089 bytes" "larger than a .COM file can be" 57089
expect_refusal "a BSS of 6,145 bytes" "the BSS is larger than its room" 16 '    .section .bss, "aw", @nobits
    .fill 6145, 1, 0'
expect_refusal "a static constructor" "static constructors" 16 '    .section .init_array, "aw"
    .long 0'
exit $status
