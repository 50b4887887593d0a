#!/bin/bash
# Times ZINTHOS.COM in DOSBox (headless, as the conformance tests run it),
# with a key stored before the start so that the show ends by itself.
#
#   tools/bench_dos.sh [--kv] [build directory] [runs]
#
# It prints the program's size and, for each run:
# - the show's time inside DOSBox, from TIMESTMP.COM before the show to
#   TIMESTMP.COM after it (the system timer, 1,193,182 counts a second),
#   against the ideal 11,726 ms;
# - DOSBox's wall time and CPU time (user + system) for the whole run, and
#   the same for a run without the show, whose difference is the show's.
#
# --kv prints the size and the medians over the runs as key=value lines
# (for tools/bench.py) instead. Exit status 77: no DOSBox here.
set -euo pipefail

kv=false
if [ "${1:-}" = --kv ]; then
    kv=true
    shift
fi
case "${1:-}" in
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "bench_dos: unknown option $1 (see --help)" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-3}
dos=$build/apps/dos
helpers=$build/tests/dos
for program in "$dos/ZINTHOS.COM" "$helpers/STUFFKEY.COM" "$helpers/TIMESTMP.COM"; do
    [ -f "$program" ] || { echo "bench_dos: $program is missing; build first (make dos, make build)" >&2; exit 1; }
done
command -v dosbox >/dev/null || { echo "bench_dos: dosbox is not installed (tools/install-deps.sh)" >&2; exit 77; }

# The ideal: 1000 + 5500 + 3400 ms and 128 frames of 359,200 dot clocks
# at 25.175 MHz.
ideal_ms=11726.3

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

size=$(stat -c %s "$dos/ZINTHOS.COM")
if $kv; then
    echo "com_bytes=$size"
else
    echo "ZINTHOS.COM: $size bytes"
    printf '%-4s %12s %12s %10s %10s %10s %10s\n' run "show in DOS" "vs ideal" "run wall" "show wall" "run cpu" "show cpu"
fi

# "run": the whole DOSBox process; "show": less the same run without the show.
: > "$work/runs"
for run in $(seq 1 "$runs"); do
    read -r empty_wall empty_user empty_sys < <(timed_run EMPTY)
    read -r wall user sys < <(timed_run SHOW)
    start=$(tr -d '\r\n' < "$work/SHOW/drive/START.TXT")
    end=$(tr -d '\r\n' < "$work/SHOW/drive/END.TXT")
    awk -v start=$((16#$start)) -v end=$((16#$end)) -v ideal="$ideal_ms" \
        -v wall="$wall" -v user="$user" -v sys="$sys" \
        -v ewall="$empty_wall" -v euser="$empty_user" -v esys="$empty_sys" 'BEGIN {
        counts = end - start; if (counts < 0) counts += 4294967296
        ms = counts * 1000 / 1193182
        printf "%.1f %.1f %.3f %.3f %.3f %.3f\n",
               ms, ms - ideal, wall, wall - ewall, user + sys, (user + sys) - (euser + esys)
    }' >> "$work/runs"
    if ! $kv; then
        tail -n 1 "$work/runs" | awk -v run="$run" '{
            printf "%-4d %9.0f ms %+9.0f ms %8.2f s %8.2f s %8.2f s %8.2f s\n", run, $1, $2, $3, $4, $5, $6 }'
    fi
done

if $kv; then
    column=1
    for key in show_in_dos_ms vs_ideal_ms run_wall_s show_wall_s run_cpu_s show_cpu_s; do
        value=$(awk -v c=$column '{ print $c }' "$work/runs" | sort -g |
            awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }')
        echo "$key=$value"
        column=$((column + 1))
    done
    echo "runs=$runs"
fi
