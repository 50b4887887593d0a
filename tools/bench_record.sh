#!/bin/bash
# One run of zinthos-record writing the whole show (default options: the
# greetings page held 3 s) as a GIF, as PNG frames, as the raw RGB24
# stream, as the raw stream scaled to 1600x1200, as video (MP4, lossless
# MKV, WebM) and as an animated WebP; and the same MP4 through the
# README's pipe into the ffmpeg command, where that is installed
# (apt-get install ffmpeg; the recorder itself needs none). For each, the
# wall and CPU time, the peak resident memory (of the larger process, in
# the pipe) and the output's size (none for the streams, which go to
# /dev/null); and the show's machine time.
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
    rm -rf "$work"/out*
    timed "$name" /dev/null "$recorder" -q "$@" "$output"
    if [ "$output" != - ]; then
        echo "${name}_output_bytes=$(du -sb "$output" | cut -f1)"
    fi
}

measure gif "$work/out.gif"
measure png_frames "$work/out/"
measure raw_rgb24 -
measure raw_1600 - --aspect
measure mp4 "$work/out.mp4"
measure mkv_lossless "$work/out.mkv" --lossless
measure webm "$work/out.webm"
measure webp "$work/out.webp"
# The README's pipe, for the same MP4 (1600x1200, H.264 at CRF 18, yuv420p).
if command -v ffmpeg >/dev/null 2>&1; then
    rm -f "$work/out.mp4"
    timed pipe_mp4 /dev/null sh -c '"$1" -q --aspect - | ffmpeg -loglevel error -f rawvideo -pixel_format rgb24 \
        -video_size 1600x1200 -framerate 25175000/359200 -i - \
        -vf scale=out_color_matrix=bt709:out_range=tv,format=yuv420p \
        -color_primaries bt709 -color_trc bt709 -colorspace bt709 -color_range tv \
        -c:v libx264 -crf 18 -bf 0 -g 140 -movflags +faststart "$2"' \
        pipe "$recorder" "$work/out.mp4"
    echo "pipe_mp4_output_bytes=$(du -sb "$work/out.mp4" | cut -f1)"
fi
