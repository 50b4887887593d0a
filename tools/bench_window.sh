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
#     without a window) over the same show: wall and CPU time, memory;
#   - and, where DOSBox and the DOS program are built, ZINTHOS.COM in
#     DOSBox with its window on the same virtual X server, right after
#     (dosbox_*: wall and CPU time, memory, the X server's CPU);
#   - in a run of its own, the time from saving the --advert file to the
#     new show's first picture in the window (reload_*: the median and
#     the worst of six saves).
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
need_file "$build/tests/window/zinthos_reload_probe" "the tests (make build)"
need_file "$build/apps/zinthos-record" zinthos-record
need_file "$build/apps/zinthos-headless" zinthos-headless
needs Xvfb xvfb
needs /usr/bin/time time

root=$(cd "$(dirname "$0")/.." && pwd)
dosbox=()
if command -v dosbox >/dev/null 2>&1 && [ -e "$build/apps/dos/ZINTHOS.COM" ] &&
    [ -e "$build/tests/dos/STUFFKEY.COM" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    printf '@ECHO OFF\nSTUFFKEY\nZINTHOS\nECHO done >DONE.TXT\n' > "$work/SHOW.BAT"
    export DOSBOX_WINDOW=1  # the companion inherits it
    dosbox=("$root/tests/dos/run_dosbox.sh" "$work/SHOW" "$work/SHOW.BAT"
            "$build/apps/dos/ZINTHOS.COM" "$build/tests/dos/STUFFKEY.COM")
fi
"$build/tests/window/zinthos_window_probe" "$build/apps/zinthos" "${dosbox[@]}" |
    sed 's/^companion_/dosbox_/'
echo "show_ms=$(show_machine_ms "$build/apps/zinthos-record" --key-at 0)"
timed headless /dev/null "$build/apps/zinthos-headless"
"$build/tests/window/zinthos_reload_probe" "$build/apps/zinthos"
