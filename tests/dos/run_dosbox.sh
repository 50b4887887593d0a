#!/bin/sh
# Runs a batch file under DOSBox, headless and silent, with the given DOS
# programs on drive C:, and leaves drive C: in <results>/drive for the
# tests to read.
#
#   run_dosbox.sh <results directory> <batch file> <program.COM>...
#
# DOSBox emulates a plain VGA, or the machine named in DOSBOX_MACHINE
# (one of DOSBox's machine types, e.g. ega), with the fastest CPU the host
# allows, or DOSBOX_CYCLES cycles a millisecond (3000 is DOSBox's own
# default for a real-mode program, about a 386 of the period; max is the
# fastest). With DOSBOX_WINDOW=1 it shows its window on $DISPLAY (for the
# benchmarks) instead of none.
#
# Exits 77 (the test is skipped) with a message when DOSBox is not
# installed; tools/install-deps.sh, which `make test` runs first, installs
# it wherever it can.
set -eu

results=$1
batch=$2
shift 2

rm -rf "$results"
mkdir -p "$results/drive" "$results/home"

if ! command -v dosbox >/dev/null 2>&1; then
    echo "SKIP: dosbox is not installed and could not be installed (see tools/install-deps.sh)" |
        tee "$results/SKIPPED"
    exit 77
fi

for program in "$@"; do
    cp "$program" "$results/drive/"
done
# DOS batch files end their lines with CR LF.
sed 's/$/\r/' "$batch" > "$results/drive/RUN.BAT"

machine=${DOSBOX_MACHINE:-vgaonly}
case $machine in
    *[!a-z0-9_]*) echo "FAIL: not a DOSBox machine type: $machine"; exit 1 ;;
esac
cycles=${DOSBOX_CYCLES:-max}
case $cycles in
    max | auto) ;;
    '' | 0* | *[!0-9]*) echo "FAIL: not a DOSBox cycles setting: $cycles"; exit 1 ;;
esac

# The machine, its CPU speed, no sound devices.
cat > "$results/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=$machine
memsize=16
[render]
frameskip=0
[cpu]
core=auto
cycles=$cycles
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[autoexec]
mount c "$results/drive"
c:
call RUN.BAT
exit
CONF

# DOSBox writes a settings file into $HOME on its first run; keep it here.
status=0
video=dummy
if [ "${DOSBOX_WINDOW:-}" = 1 ]; then video=x11; fi
HOME="$results/home" SDL_VIDEODRIVER=$video SDL_AUDIODRIVER=dummy \
    timeout 180 dosbox -conf "$results/dosbox.conf" > "$results/dosbox.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: dosbox ended with status $status (124: it ran past the time limit); see $results/dosbox.log"
    exit 1
fi
if [ ! -f "$results/drive/DONE.TXT" ]; then
    echo "FAIL: the batch file did not run to its end; see $results/dosbox.log"
    exit 1
fi
echo "$(basename "$batch") ran under DOSBox; results in $results/drive"
