#!/bin/sh
# Fuzzes one target of tests/fuzz for a given time, in the fuzz build
# (build-fuzz), into a work corpus that persists between runs:
#
#   tools/fuzz.sh sparkle_text|font_files|keyboard|options|caller_input SECONDS [libFuzzer options...]
#
# The work corpus starts from the seeds in tests/fuzz/corpus/TARGET and
# lives in build-fuzz/work/TARGET/corpus; a crashing input is written to
# build-fuzz/work/TARGET/artifacts/. Each run has a seed of its own (give
# -seed=N to repeat one). Replay an input with build-fuzz/tests/fuzz/fuzz_TARGET FILE.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 sparkle_text|font_files|keyboard|options|caller_input SECONDS [libFuzzer options...]" >&2
    exit 2
fi
target=$1
seconds=$2
shift 2

root=$(cd "$(dirname "$0")/.." && pwd)
seeds=$root/tests/fuzz/corpus/$target
if [ ! -d "$seeds" ]; then
    echo "$0: no fuzz target $target (tests/fuzz/corpus has $(ls "$root/tests/fuzz/corpus" | tr '\n' ' '))" >&2
    exit 2
fi

cd "$root"
[ -f build-fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target" >/dev/null

work=$root/build-fuzz/work/$target
mkdir -p "$work/corpus" "$work/artifacts"
cp -n "$seeds"/* "$work/corpus/" 2>/dev/null || true
exec "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$@" "$work/corpus"
