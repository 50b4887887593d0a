#!/bin/sh
# Line and region coverage of the fuzz targets, source-based: builds the
# targets with -fprofile-instr-generate -fcoverage-mapping (the
# fuzz-coverage preset, build-fuzz-coverage), runs each once over its seed
# corpus and over the work corpus tools/fuzz.sh has grown, and prints
# llvm-cov's report for the files the target exercises.
#
#   tools/fuzz_coverage.sh [sparkle_text font_files keyboard options]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build-fuzz-coverage
[ -f $build/CMakeCache.txt ] || cmake --preset fuzz-coverage >/dev/null
cmake --build --preset fuzz-coverage >/dev/null

# What each target is about; the emulated PC it runs on is in all of them.
files_for() {
    case $1 in
        sparkle_text) echo src/text/sparkle_text.cpp src/text/random.cpp src/platform/vga.cpp \
                           src/platform/emu/bios/video_bios.cpp src/platform/emu/machine/primitives.cpp \
                           src/platform/emu/machine/machine.cpp src/platform/emu/vga/scanout.cpp ;;
        font_files) echo apps/record/command_line/font_files.cpp src/text/sparkle_text.cpp src/platform/emu/bios/video_bios.cpp ;;
        keyboard) echo src/platform/emu/bios/keyboard_bios.cpp src/platform/emu/keyboard/keymap.cpp \
                       src/platform/emu/scripted_clock.cpp src/platform/services.cpp src/show/show.cpp \
                       src/platform/emu/machine/machine.cpp ;;
        options) echo apps/record/command_line/options.cpp apps/record/png/png_frame_names.cpp ;;
        *) echo "$0: no fuzz target $1" >&2; exit 2 ;;
    esac
}

[ $# -gt 0 ] || set -- sparkle_text font_files keyboard options
for target in "$@"; do
    files=$(files_for "$target")
    profiles=$build/profiles/$target
    rm -rf "$profiles"
    mkdir -p "$profiles/scratch"
    corpora=tests/fuzz/corpus/$target
    [ -d build-fuzz/work/$target/corpus ] && corpora="$corpora build-fuzz/work/$target/corpus"
    # -runs=0: every input once; new units would go to the first directory, the scratch one.
    # shellcheck disable=SC2086
    LLVM_PROFILE_FILE="$profiles/%p.profraw" "$build/tests/fuzz/fuzz_$target" -runs=0 \
        "$profiles/scratch" $corpora >"$profiles/run.log" 2>&1 || {
        echo "$0: $target failed on its corpus, see $profiles/run.log" >&2
        exit 1
    }
    llvm-profdata-14 merge -sparse -o "$profiles/merged.profdata" "$profiles"/*.profraw
    echo "== $target ($(echo $corpora | wc -w) corpus directories: $corpora)"
    # shellcheck disable=SC2086
    llvm-cov-14 report "$build/tests/fuzz/fuzz_$target" -instr-profile="$profiles/merged.profdata" $files
done
