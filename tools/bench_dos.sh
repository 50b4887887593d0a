#!/bin/bash
# One run of ZINTHOS.COM in DOSBox (headless, as the conformance tests run
# it), with a key stored before the start so that the show ends by itself.
# It measures
#
#   - the show's time inside DOSBox, from TIMESTMP.COM before the show to
#     TIMESTMP.COM after it, on the system timer (1,193,182 counts a
#     second);
#   - DOSBox's wall and CPU time (user + system) and peak resident memory
#     for the whole run (show_run_*), and for the same run without the
#     show (empty_run_*), whose difference is the show's.
#
#   tools/bench_dos.sh [BUILD_DIR]
#
# Prints key=value lines; tools/bench.py repeats it and takes the medians.
# Exit status 77: this machine cannot run it (no DOSBox or no GNU time).
set -euo pipefail
# shellcheck source=tools/bench_common.sh
. "$(dirname "$0")/bench_common.sh"

check_arguments 1 "$@"
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
dos=$build/apps/dos
helpers=$build/tests/dos
need_file "$dos/ZINTHOS.COM" "the DOS program (make dos)"
need_file "$helpers/STUFFKEY.COM" "the tests (make build)"
need_file "$helpers/TIMESTMP.COM" "the tests (make build)"
needs dosbox dosbox
needs /usr/bin/time time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '@ECHO OFF\nSTUFFKEY\nECHO done >DONE.TXT\n' > "$work/EMPTY.BAT"
printf '@ECHO OFF\nSTUFFKEY\nTIMESTMP >START.TXT\nZINTHOS\nTIMESTMP >END.TXT\nECHO done >DONE.TXT\n' > "$work/SHOW.BAT"

# dosbox_run NAME BATCH: BATCH.BAT under DOSBox, timed as NAME_*; its
# drive C: is left in $work/BATCH/drive.
dosbox_run() {
    timed "$1" /dev/stderr "$root/tests/dos/run_dosbox.sh" "$work/$2" "$work/$2.BAT" \
        "$dos/ZINTHOS.COM" "$helpers/STUFFKEY.COM" "$helpers/TIMESTMP.COM"
}

dosbox_run empty_run EMPTY
dosbox_run show_run SHOW
# TIMESTMP prints the timer's 32-bit count in hexadecimal; it may wrap once.
start=$(tr -d '\r\n' < "$work/SHOW/drive/START.TXT")
end=$(tr -d '\r\n' < "$work/SHOW/drive/END.TXT")
awk -v start=$((16#$start)) -v end=$((16#$end)) 'BEGIN {
    counts = end - start; if (counts < 0) counts += 4294967296
    printf "show_in_dos_ms=%.1f\n", counts * 1000 / 1193182 }'
