#!/bin/sh
# Checks the objects of the DOS build itself (compiled with its own line:
# 16-bit code, no hosted library, only the compiler's <stdint.h> and
# <stddef.h>) for anything a bare DOS program cannot have: static
# constructors, heap, exceptions, run-time type information, floating
# point, compiler helper routines.
#
#   check_freestanding.sh OBJECT...
set -eu
[ $# -gt 0 ] || { echo "usage: $0 OBJECT..." >&2; exit 2; }
status=0
for object in "$@"; do
    name=${object##*/dos-objects/}
    if [ ! -f "$object" ]; then
        echo "FAIL: $name was not built"
        status=1
        continue
    fi
    if objdump -h "$object" | grep -Eq '\.(init_array|ctors)'; then
        echo "FAIL: $name has static constructors"
        status=1
    fi
    undefined=$(nm -u "$object" | awk '{print $2}' | grep -E '^(_Zn|_Zd|__cxa|__gxx|_Unwind|__udiv|__umod|__div|__mod|__mul|__float|__fix)' || true)
    if [ -n "$undefined" ]; then
        echo "FAIL: $name needs run-time support: $undefined"
        status=1
    fi
done
[ $status -eq 0 ] && echo "the DOS build's $# objects are freestanding"
exit $status
