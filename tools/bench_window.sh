#!/bin/sh
# Measures the window program, zinthos, on a virtual X server (Xvfb) of
# its own, RUNS whole shows with a key typed as soon as the first frame
# is on the screen (the show reads no key before its prompt, so that is a
# key typed before the start):
#
#   - its CPU time over the run against the wall time (goal: at most 2 %
#     of one core), and the X server's CPU time over the same run;
#   - the wall time from the start to the exit, against the ideal 1000 +
#     5500 + 3400 ms + 128 frames at 70.086 Hz = 11,726 ms, and against
#     the show's own length on the emulated PC;
#   - the time from the start to the first frame (goal: under 100 ms);
#   - its peak resident memory.
#
# For comparison, the CPU time of zinthos-headless (the emulated PC in
# real time without a window) over the same show.
#
#   tools/bench_window.sh [--kv] [BUILD_DIR] [RUNS]
#
# --kv prints the medians as key=value lines (for tools/bench.py) and
# leaves out zinthos-headless. Exit status 77: no Xvfb here.
set -eu

kv=false
if [ "${1:-}" = --kv ]; then
    kv=true
    shift
fi
case "${1:-}" in
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "bench_window: unknown option $1 (see --help)" >&2; exit 2 ;;
esac
build=${1:-build}
runs=${2:-5}
program="$build/apps/zinthos"
probe="$build/tests/window/zinthos_window_probe"
for needed in "$program" "$probe"; do
    if [ ! -x "$needed" ]; then
        echo "bench_window: no $needed (make build first)" >&2
        exit 1
    fi
done
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "bench_window: needs Xvfb (Debian package xvfb)" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ideal_ms=$(awk 'BEGIN { printf "%.1f", 1000 + 5500 + 3400 + 128 * 359200 / 25175000 * 1000 }')
show_ms=""
if [ -x "$build/apps/zinthos-record" ]; then
    "$build/apps/zinthos-record" -q --key-at 0 --timeline "$work/timeline.csv" - >/dev/null
    show_ms=$(awk -F, '$3 == "exit" { printf "%.1f", $1 }' "$work/timeline.csv")
fi

if $kv; then
    "$probe" "$program" "$runs" > "$work/runs"
else
    echo "ideal: $ideal_ms ms; the show on the emulated PC: ${show_ms:-?} ms of machine time"
    "$probe" "$program" "$runs" | tee "$work/runs"
fi
# Each run's time from the first frame to the exit, after its other figures.
awk '{ for (i = 1; i < NF; ++i) { if ($i == "first_frame_ms") f = $(i + 1); if ($i == "exit_ms") e = $(i + 1) }
       printf "%s first_frame_to_exit_ms %.1f\n", $0, e - f }' "$work/runs" > "$work/runs+"

# The median of field $1 (the value after its name) over the runs.
median() {
    awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }' "$work/runs+" |
        sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

if $kv; then
    echo "runs=$runs"
    echo "ideal_ms=$ideal_ms"
    if [ -n "$show_ms" ]; then echo "show_ms=$show_ms"; fi
    for key in first_frame_ms exit_ms first_frame_to_exit_ms cpu_ms cpu_percent peak_rss_kb xserver_cpu_ms; do
        echo "$key=$(median $key)"
    done
    exit 0
fi

first=$(median first_frame_ms)
echo
echo "median of $runs runs:"
echo "  CPU: $(median cpu_ms) ms = $(median cpu_percent) % of one core (X server: $(median xserver_cpu_ms) ms)"
echo "  first frame: $first ms after the start"
awk -v e="$(median exit_ms)" -v fe="$(median first_frame_to_exit_ms)" -v ideal="$ideal_ms" -v show="$show_ms" 'BEGIN {
    printf "  exit: %.1f ms after the start, %+.1f ms from the ideal", e, e - ideal
    printf "; %.1f ms after the first frame, %+.1f ms from the ideal", fe, fe - ideal
    if (show != "") printf ", %+.1f ms from the show'"'"'s own length", fe - show
    printf "\n"
}'
echo "  peak resident memory: $(median peak_rss_kb) KB"

if [ -x "$build/apps/zinthos-headless" ]; then
    /usr/bin/time -f '%e %U %S' -o "$work/headless" "$build/apps/zinthos-headless"
    awk '{ cpu = ($2 + $3) * 1000
           printf "zinthos-headless (no window): CPU %.0f ms over %.2f s = %.2f %%\n", cpu, $1, cpu / $1 / 10 }' \
        "$work/headless"
fi
