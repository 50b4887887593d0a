#!/bin/bash
# ZINTHOS.COM in DOSBox (headless, as the conformance tests run it), each
# run with a key stored before the start so that the show ends by itself.
# It measures
#
#   - the show's time inside DOSBox, from TIMESTMP.COM before the show to
#     TIMESTMP.COM after it, on the system timer (1,193,182 counts a
#     second);
#   - DOSBox's wall and CPU time (user + system) and peak resident memory
#     for the whole run (show_run_*), and for the same run without the
#     show (empty_run_*), whose difference is the show's;
#   - the size of a board's own ZINTHOS.COM with the largest advert the
#     limits allow (tests/adverts/largest.toml), from zinthos-advert com
#     (com_largest_bytes), beside the show's own (com_default_bytes);
#   - at 1000, 2000 and 3000 cycles a millisecond (3000: DOSBox's own
#     default, about a 386 of the period), at 15000 (about where the
#     show's drawing fits in two frames) and at max, with the timing
#     build ZTIMES.COM (tests/dos/time_points.cpp): the time from the
#     program's start to the complete exit prompt (cycles_N_prompt_ms),
#     the most frames any fade level stayed on the screen
#     (cycles_N_longest_level_frames: 1 when every fill fits in a frame)
#     and the longest whole-screen fill (cycles_N_longest_fill_ms);
#   - the same three on the emulated PC, from the recorder's timeline
#     (emulated_*), machine time from the program's start.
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
need_file "$helpers/ZTIMES.COM" "the tests (make build)"
need_file "$build/apps/zinthos-record" "the recorder (make build)"
need_file "$build/apps/zinthos-advert" "the advert command (make build)"
needs dosbox dosbox
needs /usr/bin/time time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '@ECHO OFF\nSTUFFKEY\nECHO done >DONE.TXT\n' > "$work/EMPTY.BAT"
printf '@ECHO OFF\nSTUFFKEY\nTIMESTMP >START.TXT\nZINTHOS\nTIMESTMP >END.TXT\nECHO done >DONE.TXT\n' > "$work/SHOW.BAT"
printf '@ECHO OFF\nSTUFFKEY\nZTIMES\nECHO done >DONE.TXT\n' > "$work/TIMES.BAT"

# dosbox_run NAME BATCH: BATCH.BAT under DOSBox, timed as NAME_*; its
# drive C: is left in $work/BATCH/drive.
dosbox_run() {
    timed "$1" /dev/stderr "$root/tests/dos/run_dosbox.sh" "$work/$2" "$work/$2.BAT" \
        "$dos/ZINTHOS.COM" "$helpers/STUFFKEY.COM" "$helpers/TIMESTMP.COM"
}

"$build/apps/zinthos-advert" com "$root/tests/adverts/largest.toml" --program "$dos/ZINTHOS.COM" \
    -o "$work/LARGEST.COM"
echo "com_default_bytes=$(wc -c < "$dos/ZINTHOS.COM")"
echo "com_largest_bytes=$(wc -c < "$work/LARGEST.COM")"

dosbox_run empty_run EMPTY
dosbox_run show_run SHOW
# TIMESTMP prints the timer's 32-bit count in hexadecimal; it may wrap once.
start=$(tr -d '\r\n' < "$work/SHOW/drive/START.TXT")
end=$(tr -d '\r\n' < "$work/SHOW/drive/END.TXT")
awk -v start=$((16#$start)) -v end=$((16#$end)) 'BEGIN {
    counts = end - start; if (counts < 0) counts += 4294967296
    printf "show_in_dos_ms=%.1f\n", counts * 1000 / 1193182 }'

# The fills' start and end times (ms, one "start end" line a fill, 130 of
# them) and the complete prompt's time on standard input, as
# "fill START END" and "prompt TIME" lines: the three figures, for PREFIX.
# The fills are the first flood, 64 levels, the second flood, 64 levels; a
# level stays from its fill's start to the next one's, in whole frames
# (the last level of each fade, black, stays until the next scene).
timing_figures() {
    awk -v prefix="$1" 'BEGIN { frame_ms = 359200 / 25175000 * 1000 }
        $1 == "fill" { start[fills] = $2; if ($3 - $2 > longest_fill) longest_fill = $3 - $2; fills++ }
        $1 == "prompt" { prompt = $2 }
        END {
            if (fills != 130 || prompt == "") { print "timing: " fills " fills" > "/dev/stderr"; exit 1 }
            for (f = 0; f < 2; f++) {
                for (level = 1; level < 64; level++) {
                    i = 65 * f + level
                    frames = int((start[i + 1] - start[i]) / frame_ms + 0.5)
                    if (frames > longest) longest = frames
                }
            }
            printf "%s_prompt_ms=%.1f\n%s_longest_level_frames=%d\n%s_longest_fill_ms=%.2f\n",
                prefix, prompt, prefix, longest, prefix, longest_fill }'
}

# ZTIMES.COM at each speed, one DOSBox after another: its readings, 32-bit
# counts of the 1,193,182 Hz timer (the start, each fill's start and end,
# the key wait), as times from the start.
for cycles in 1000 2000 3000 15000 max; do
    DOSBOX_CYCLES=$cycles "$root/tests/dos/run_dosbox.sh" "$work/TIMES_$cycles" "$work/TIMES.BAT" \
        "$helpers/ZTIMES.COM" "$helpers/STUFFKEY.COM" > /dev/null
    od -An -tu4 -v "$work/TIMES_$cycles/drive/TIMES.BIN" | tr -s ' ' '\n' | grep . |
        awk '{ t[NR - 1] = $1 } END {
            for (i = 1; i < NR; i++) { d = t[i] - t[0]; if (d < 0) d += 4294967296; ms[i] = d * 1000 / 1193182 }
            for (f = 0; f < (NR - 2) / 2; f++) print "fill", ms[1 + 2 * f], ms[2 + 2 * f]
            print "prompt", ms[NR - 1] }' |
        timing_figures "cycles_$cycles"
done

# The emulated PC: the recorder's timeline, machine time from power-on,
# where the program starts.
timeline=$work/timeline.csv
"$build/apps/zinthos-record" -q --format rgb --timeline "$timeline" /dev/null
awk -F, '$3 == "fill" { print "fill", $1, $1 + $2 } $3 == "key_wait" { print "prompt", $1 }' "$timeline" |
    timing_figures emulated
