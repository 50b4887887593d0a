#!/bin/sh
# Compiles the portable core and the platform services the way the DOS
# program is built: 16-bit code, no hosted library, only the compiler's
# own <stdint.h> and <stddef.h>. Then checks the objects for anything a
# bare DOS program cannot have: static constructors, heap, exceptions,
# run-time type information, floating point, compiler helper routines.
set -eu
root=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
gccinclude=$(g++ -print-file-name=include)
status=0
for source in "$root"/src/show/*.cpp "$root"/src/effects/*.cpp "$root"/src/text/*.cpp \
              "$root"/src/pages/*.cpp "$root"/src/platform/*.cpp; do
    [ -e "$source" ] || continue
    object="$out/$(basename "$source" .cpp).o"
    if ! g++ -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -nostdlib -Os -fno-pic \
            -mgeneral-regs-only -nostdinc -isystem "$gccinclude" -std=c++20 -Werror=all \
            -I "$root/src" -I "$root/src/platform/dos" -c "$source" -o "$object"; then
        echo "FAIL: $source does not compile for the DOS target"
        status=1
        continue
    fi
    if objdump -h "$object" | grep -Eq '\.(init_array|ctors)'; then
        echo "FAIL: $source has static constructors"
        status=1
    fi
    undefined=$(nm -u "$object" | awk '{print $2}' | grep -E '^(_Zn|_Zd|__cxa|__gxx|_Unwind|__udiv|__umod|__div|__mod|__mul|__float|__fix)' || true)
    if [ -n "$undefined" ]; then
        echo "FAIL: $source needs run-time support: $undefined"
        status=1
    fi
done
[ $status -eq 0 ] && echo "core and services compile for the 16-bit DOS target"
exit $status
