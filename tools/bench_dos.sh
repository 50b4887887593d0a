#!/bin/bash
# Times ZINTHOS.COM in DOSBox (headless, as the conformance tests run it),
# with a key stored before the start so that the show ends by itself.
#
#   tools/bench_dos.sh [build directory] [runs]
#
# For each run it prints:
# - the show's time inside DOSBox, from TIMESTMP.COM before the show to
#   TIMESTMP.COM after it (the system timer, 1,193,182 counts a second),
#   against the ideal 11,726 ms;
# - DOSBox's wall time and CPU time (user + system) for the whole run, and
#   the same for a run without the show, whose difference is the show's.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-3}
dos=$build/apps/dos
helpers=$build/tests/dos
for program in "$dos/ZINTHOS.COM" "$helpers/STUFFKEY.COM" "$helpers/TIMESTMP.COM"; do
    [ -f "$program" ] || { echo "bench_dos: $program is missing; build first (make dos, make build)" >&2; exit 1; }
done
command -v dosbox >/dev/null || { echo "bench_dos: dosbox is not installed (tools/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '@ECHO OFF\nSTUFFKEY\nECHO done >DONE.TXT\n' > "$work/EMPTY.BAT"
printf '@ECHO OFF\nSTUFFKEY\nTIMESTMP >START.TXT\nZINTHOS\nTIMESTMP >END.TXT\nECHO done >DONE.TXT\n' > "$work/SHOW.BAT"

# Runs a batch file; prints "wall user system" in seconds.
timed_run() {
    local name=$1
    local TIMEFORMAT='%R %U %S'
    { time "$root/tests/dos/run_dosbox.sh" "$work/$name" "$work/$name.BAT" \
        "$dos/ZINTHOS.COM" "$helpers/STUFFKEY.COM" "$helpers/TIMESTMP.COM" > "$work/$name.log"; } 2>&1
}

# "run": the whole DOSBox process; "show": less the same run without the show.
printf '%-4s %12s %12s %10s %10s %10s %10s\n' run "show in DOS" "vs ideal" "run wall" "show wall" "run cpu" "show cpu"
for run in $(seq 1 "$runs"); do
    read -r empty_wall empty_user empty_sys < <(timed_run EMPTY)
    read -r wall user sys < <(timed_run SHOW)
    start=$(tr -d '\r\n' < "$work/SHOW/drive/START.TXT")
    end=$(tr -d '\r\n' < "$work/SHOW/drive/END.TXT")
    awk -v run="$run" -v start=$((16#$start)) -v end=$((16#$end)) \
        -v wall="$wall" -v user="$user" -v sys="$sys" \
        -v ewall="$empty_wall" -v euser="$empty_user" -v esys="$empty_sys" 'BEGIN {
        counts = end - start; if (counts < 0) counts += 4294967296
        ms = counts * 1000 / 1193182
        printf "%-4d %9.0f ms %+9.0f ms %8.2f s %8.2f s %8.2f s %8.2f s\n",
               run, ms, ms - 11726, wall, wall - ewall, user + sys, (user + sys) - (euser + esys)
    }'
done
