#!/bin/bash
# One run of the window program, zinthos, on a virtual X server (Xvfb)
# of its own: a whole show with a key typed as soon as the first frame is
# on the screen (the show reads no key before its prompt, so that is a
# key typed before the start). It measures
#
#   - the time from the start to the first frame and to the exit;
#   - its CPU time and peak resident memory, and the X server's CPU time
#     over the same run;
#   - the show's own length on the emulated PC (zinthos-record's timeline,
#     the key typed at the start);
#   - for comparison, zinthos-headless (the emulated PC in real time
#     without a window) over the same show: wall and CPU time, memory.
#
#   tools/bench_window.sh [BUILD_DIR]
#
# Prints key=value lines; tools/bench.py repeats it and takes the medians.
# Exit status 77: this machine cannot run it (no Xvfb or no GNU time).
set -euo pipefail
# shellcheck source=tools/bench_common.sh
. "$(dirname "$0")/bench_common.sh"

check_arguments 1 "$@"
build=${1:-build}
need_file "$build/apps/zinthos" zinthos
need_file "$build/tests/window/zinthos_window_probe" "the tests (make build)"
need_file "$build/apps/zinthos-record" zinthos-record
need_file "$build/apps/zinthos-headless" zinthos-headless
needs Xvfb xvfb
needs /usr/bin/time time

"$build/tests/window/zinthos_window_probe" "$build/apps/zinthos"
echo "show_ms=$(show_machine_ms "$build/apps/zinthos-record" --key-at 0)"
timed headless /dev/null "$build/apps/zinthos-headless"
