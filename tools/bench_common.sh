# shellcheck shell=bash
# What the tools/bench_*.sh scripts share (sourced, not run). Each script
# measures one run and prints its raw figures as key=value lines;
# tools/bench.py repeats the scripts, takes the medians and works out
# everything derived from them.

# The exit status that tells tools/bench.py this machine cannot run a
# benchmark (the same as ctest's "skipped").
readonly CANNOT_RUN=77

# check_arguments MOST "$@": --help prints the script's opening comment
# and exits 0; an unknown option, or more than MOST arguments, prints it
# and exits 2.
check_arguments() {
    local most=$1
    shift
    case "${1:-}" in
        -h | --help) usage; exit 0 ;;
        -*) echo "$(script_name): unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
    if [ $# -gt "$most" ]; then
        echo "$(script_name): at most $most argument(s)" >&2
        usage >&2
        exit 2
    fi
}

usage() {
    sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"
}

script_name() {
    basename "$0" .sh
}

# needs PROGRAM PACKAGE: exits CANNOT_RUN unless PROGRAM is on this machine.
needs() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "$(script_name): needs $1 (Debian package $2)" >&2
        exit "$CANNOT_RUN"
    fi
}

# need_file PATH WHAT: exits 1 unless the build has made PATH.
need_file() {
    if [ ! -e "$1" ]; then
        echo "$(script_name): no $1; build $2 first" >&2
        exit 1
    fi
}

# timed NAME OUTPUT COMMAND...: runs COMMAND once, its standard output to
# the file OUTPUT and its errors to ours, and prints NAME_wall_s and
# NAME_cpu_s (user + system) from the shell, to the millisecond, and
# NAME_peak_rss_kb from GNU time.
timed() {
    local name=$1 output=$2 rss_file times rss status=0
    shift 2
    rss_file=$(mktemp)
    local TIMEFORMAT='%3R %3U %3S'
    # The shell's report is all that reaches $times; the command's own
    # output goes around it, through descriptors 3 and 4.
    {
        times=$({ time /usr/bin/time -f %M -o "$rss_file" "$@" >&4 2>&3 3>&- 4>&-; } 2>&1) || status=$?
    } 3>&2 4>"$output"
    # GNU time writes a line of its own above the figure when the command fails.
    rss=$(tail -n 1 "$rss_file")
    rm -f "$rss_file"
    if [ "$status" -ne 0 ]; then
        echo "$(script_name): $1 exited with status $status" >&2
        return "$status"
    fi
    echo "$times" | awk -v name="$name" -v rss="$rss" '{
        printf "%s_wall_s=%s\n%s_cpu_s=%.3f\n%s_peak_rss_kb=%s\n", name, $1, name, $2 + $3, name, rss }'
}

# show_machine_ms RECORDER OPTION...: the show's machine time to its exit,
# in milliseconds, from the recorder's timeline with those options.
show_machine_ms() {
    local recorder=$1 timeline
    shift
    timeline=$(mktemp)
    "$recorder" -q "$@" --timeline "$timeline" - >/dev/null
    awk -F, '$3 == "exit" { print $1 }' "$timeline"
    rm -f "$timeline"
}
