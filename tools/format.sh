#!/bin/sh
# Formats the project's C++ files in place with clang-format and the
# .clang-format at the root; with --check it changes nothing, names each
# file that formatting would change and exits 1 if there is any.
set -eu
cd "$(dirname "$0")/.."

# Pinned: another version formats the same code differently, and the
# check would fail on one machine and pass on the next.
clang_format=clang-format-14
if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "format: $clang_format is missing (tools/install-deps.sh installs it)" >&2
    exit 2
fi

check=false
case "${1:-}" in
    --check) check=true ;;
    "") ;;
    *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac

# Generated from fonts by tools/make_rom_fonts.py: its layout is that
# script's, and formatting it would only make the two disagree.
generated='src/platform/emu/bios/rom_fonts.cpp'

files=$(git ls-files -- 'src/*.cpp' 'src/*.h' 'apps/*.cpp' 'apps/*.h' \
    'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | grep -v -x -F "$generated")
if [ -z "$files" ]; then
    echo "format: found no C++ files (not a git checkout?)" >&2
    exit 2
fi

if ! $check; then
    # shellcheck disable=SC2086  # file names have no spaces
    printf '%s\n' $files | xargs -n 32 "$clang_format" -i --style=file
    exit 0
fi

differ=0
for file in $files; do
    if ! "$clang_format" --style=file "$file" | cmp -s - "$file"; then
        echo "format: $file differs from clang-format's layout" >&2
        differ=$((differ + 1))
    fi
done
if [ "$differ" -ne 0 ]; then
    echo "format: $differ file(s) to format; make format formats them" >&2
    exit 1
fi
