#!/bin/bash
# One run of zinthos-record writing the whole show (default options: the
# greetings page held 3 s) as a GIF, as PNG frames, as the raw RGB24
# stream and as the raw stream scaled to 1600x1200: for each, the wall
# and CPU time, the peak resident memory and the output's size (none for
# the streams, which go to /dev/null); and the show's machine time.
#
#   tools/bench_record.sh [path/to/zinthos-record]
#
# Prints key=value lines; tools/bench.py repeats it and takes the medians.
# Exit status 77: this machine cannot run it (no GNU time).
set -euo pipefail
# shellcheck source=tools/bench_common.sh
. "$(dirname "$0")/bench_common.sh"

check_arguments 1 "$@"
recorder=${1:-build/apps/zinthos-record}
need_file "$recorder" zinthos-record
needs /usr/bin/time time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "show_ms=$(show_machine_ms "$recorder")"

# measure NAME OUTPUT_PATH [OPTION...]: one format, written to OUTPUT_PATH
# ("-" for standard output).
measure() {
    local name=$1 output=$2
    shift 2
    rm -rf "$work/out" "$work/out.gif"
    timed "$name" /dev/null "$recorder" -q "$@" "$output"
    if [ "$output" != - ]; then
        echo "${name}_output_bytes=$(du -sb "$output" | cut -f1)"
    fi
}

measure gif "$work/out.gif"
measure png_frames "$work/out/"
measure raw_rgb24 -
measure raw_1600 - --aspect
