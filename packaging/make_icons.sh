#!/bin/sh
# make_icons.sh RECORDER CONVERT OUTDIR SIZE...: the program's icon at
# each SIZE, OUTDIR/hicolor/SIZExSIZE/apps/zinthos.png, cut from the
# recorder's screenshot of the advert page.
set -eu
recorder=$1 convert=$2 outdir=$3
shift 3

# At 16 times the size, so that every source pixel is a 16x16 block: the
# 16x16 pixels around the Z of ZINTHOS (and its shadow) are the 256x256
# square at 16 times (99, 9). Smaller sizes average the blocks down.
scale=16
square=256
left=$((99 * scale)) top=$((9 * scale))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$recorder" --quiet --at 5000 --scale "$scale" "$work/advert.png"
"$convert" "$work/advert.png" -crop "${square}x${square}+${left}+${top}" +repage "$work/square.png"
for size in "$@"; do
    mkdir -p "$outdir/hicolor/${size}x${size}/apps"
    "$convert" "$work/square.png" -filter box -resize "${size}x${size}" -strip \
        "PNG32:$outdir/hicolor/${size}x${size}/apps/zinthos.png"
done
