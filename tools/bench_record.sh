#!/bin/sh
# How long zinthos-record takes to write the whole show (default options:
# the greetings page held 3 s) as a GIF, as PNG frames and as the raw
# stream: wall and CPU time, peak resident memory, the output's size, and
# how many times faster than real time that is. The best of RUNS runs.
#
#   tools/bench_record.sh [path/to/zinthos-record] [RUNS]
set -eu

recorder=${1:-build/apps/zinthos-record}
runs=${2:-5}
if [ ! -x "$recorder" ]; then
    echo "bench_record: no recorder at $recorder (make build first)" >&2
    exit 1
fi
if [ ! -x /usr/bin/time ]; then
    echo "bench_record: needs GNU time (Debian package time)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The show's machine time: the exit in its timeline.
"$recorder" -q --timeline "$work/timeline.csv" - >/dev/null
show_s=$(awk -F, '$3 == "exit" { printf "%.3f", $1 / 1000 }' "$work/timeline.csv")
echo "show: $show_s s of machine time"
printf '%-12s %8s %8s %10s %12s %10s\n' format wall_s cpu_s peak_rss_kb output_kb x_real_time

# One format: the best wall time of the runs, with its CPU time and memory.
measure() {
    name=$1
    shift
    best=""
    for run in $(seq "$runs"); do
        rm -rf "$work/out" "$work/out.gif"
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$recorder" -q "$@" >/dev/null
        line=$(awk '{ printf "%.3f %.3f %d", $1, $2 + $3, $4 }' "$work/time")
        if [ -z "$best" ] || awk -v a="$line" -v b="$best" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then
            best=$line
        fi
    done
    size_kb=0
    if [ -e "$work/out.gif" ]; then size_kb=$(( $(stat -c %s "$work/out.gif") / 1024 )); fi
    if [ -d "$work/out" ]; then size_kb=$(du -sk "$work/out" | cut -f1); fi
    echo "$best" | awk -v n="$name" -v kb="$size_kb" -v show="$show_s" \
        '{ printf "%-12s %8.3f %8.3f %10d %12d %10.0f\n", n, $1, $2, $3, kb, ($1 > 0 ? show / $1 : 0) }'
}

measure gif "$work/out.gif"
measure png-frames "$work/out/"
measure raw-rgb24 -
measure raw-1600 --aspect -
