#!/bin/bash
# How long zinthos-record takes to write the whole show (default options:
# the greetings page held 3 s) as a GIF, as PNG frames, as the raw stream,
# as video (MP4, lossless MKV, WebM) and as an animated WebP, and the same
# MP4 through the README's pipe into the ffmpeg command (where it is
# installed: apt-get install ffmpeg; the recorder itself needs none): wall
# and CPU time, peak resident memory (of the larger process in the pipe),
# the output's size, and how many times faster than real time that is.
# The median of RUNS runs (each figure on its own).
#
#   tools/bench_record.sh [--kv] [path/to/zinthos-record] [RUNS]
#
# --kv prints key=value lines (for tools/bench.py) instead of the table.
set -euo pipefail

kv=false
if [ "${1:-}" = --kv ]; then
    kv=true
    shift
fi
recorder=${1:-build/apps/zinthos-record}
runs=${2:-5}
if [ ! -x "$recorder" ]; then
    echo "bench_record: no recorder at $recorder (make build first)" >&2
    exit 1
fi
# Exit status 77: this machine cannot run the benchmark.
if [ ! -x /usr/bin/time ]; then
    echo "bench_record: needs GNU time (Debian package time)" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The show's machine time: the exit in its timeline.
"$recorder" -q --timeline "$work/timeline.csv" - >/dev/null
show_s=$(awk -F, '$3 == "exit" { printf "%.3f", $1 / 1000 }' "$work/timeline.csv")
if $kv; then
    echo "show_s=$show_s"
else
    echo "show: $show_s s of machine time"
    printf '%-12s %8s %8s %10s %12s %10s\n' format wall_s cpu_s peak_rss_kb output_kb x_real_time
fi

# The median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# One format: wall and CPU time from the shell (to the millisecond), peak
# memory from GNU time.
measure() {
    local name=$1
    shift
    : > "$work/runs"
    for _ in $(seq "$runs"); do
        rm -rf "$work"/out*
        local TIMEFORMAT='%3R %3U %3S'
        local times
        if [ "$name" = pipe_mp4 ]; then
            times=$({ time /usr/bin/time -f '%M' -o "$work/rss" sh -c "$pipe" >/dev/null; } 2>&1)
        else
            times=$({ time /usr/bin/time -f '%M' -o "$work/rss" "$recorder" -q "$@" >/dev/null; } 2>&1)
        fi
        echo "$times $(cat "$work/rss")" >> "$work/runs"
    done
    local wall cpu rss bytes=""
    wall=$(awk '{ print $1 }' "$work/runs" | median)
    cpu=$(awk '{ print $2 + $3 }' "$work/runs" | median)
    rss=$(awk '{ print $4 }' "$work/runs" | median)
    for file in "$work"/out.*; do
        if [ -f "$file" ]; then bytes=$(stat -c %s "$file"); fi
    done
    if [ -d "$work/out" ]; then bytes=$(du -sb "$work/out" | cut -f1); fi
    # The raw stream goes to /dev/null: no size.
    if $kv; then
        printf '%s=%s\n' "${name}_wall_s" "$wall" "${name}_cpu_s" "$cpu" "${name}_peak_rss_kb" "$rss"
        if [ -n "$bytes" ]; then echo "${name}_output_bytes=$bytes"; fi
    else
        awk -v n="$name" -v w="$wall" -v c="$cpu" -v r="$rss" -v b="$bytes" -v show="$show_s" 'BEGIN {
            printf "%-12s %8.3f %8.3f %10d %12s %10.0f\n", n, w, c, r,
                   (b == "" ? "-" : int(b / 1024)), (w > 0 ? show / w : 0) }'
    fi
}

measure gif "$work/out.gif"
measure png_frames "$work/out/"
measure raw_rgb24 -
measure raw_1600 --aspect -
measure mp4 "$work/out.mp4"
measure mkv_lossless --lossless "$work/out.mkv"
measure webm "$work/out.webm"
measure webp "$work/out.webp"
# The README's pipe, for the same MP4 (1600x1200, H.264 at CRF 18, yuv420p).
if command -v ffmpeg >/dev/null 2>&1; then
    pipe="'$recorder' -q --aspect - | ffmpeg -loglevel error -f rawvideo -pixel_format rgb24 \
        -video_size 1600x1200 -framerate 25175000/359200 -i - \
        -c:v libx264 -pix_fmt yuv420p -crf 18 '$work/out.mp4'"
    measure pipe_mp4
elif $kv; then
    echo "pipe_mp4_skipped=1"
else
    echo "pipe_mp4: skipped (no ffmpeg command; apt-get install ffmpeg to compare)"
fi
