#!/bin/sh
# package_check.sh [--nocheck] [WORK_DIR]: the Debian packages of the
# committed HEAD, built as a distribution builds them and checked offline
# (`make package-check`; not part of make test, some six minutes on 15
# cores with the tests, of which each build takes two or three):
#   - built twice with dpkg-buildpackage -us -uc (source and binaries,
#     the native tests run unless --nocheck), each from a clone of its
#     own in a folder of its own (WORK_DIR/a, WORK_DIR/b; .pkg/check by
#     default), the second after the first, in another time zone, locale
#     and umask: every .deb must be the same byte for byte, and where one
#     is not, diffoscope (diffoscope-minimal) writes WORK_DIR/NAME.diff.txt;
#   - lintian on the first build's .changes: no errors and no warnings;
#     the informational tags are printed;
#   - the telnet service's unit scores 2.0 or less in systemd-analyze's
#     offline security analysis, and both units verify;
#   - unpacked without zinthos-video, the recorder says that its video
#     formats come with that package; with it, it writes an MP4.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
options=""
if [ "${1:-}" = --nocheck ]; then
    options=nocheck
    shift
fi
work=${1:-$root/.pkg/check}
jobs=$(nproc)

fail() {
    echo "package-check: FAIL: $*" >&2
    exit 1
}

head=$(git -C "$root" rev-parse HEAD)
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "package-check: the uncommitted changes are not in these packages (HEAD $head)" >&2
fi
rm -rf "$work"
mkdir -p "$work"

# build DIR TZ LOCALE UMASK: dpkg-buildpackage in a fresh clone DIR/zinthos.
build() {
    mkdir -p "$1"
    git clone -q --no-local "$root" "$1/zinthos"
    git -C "$1/zinthos" checkout -q "$head"
    echo "package-check: building in $1 (TZ=$2 LC_ALL=$3 umask $4)" >&2
    started=$(date +%s)
    if ! (cd "$1/zinthos" && umask "$4" && env TZ="$2" LC_ALL="$3" \
        DEB_BUILD_OPTIONS="$options parallel=$jobs" dpkg-buildpackage -us -uc) >"$1/build.log" 2>&1; then
        tail -n 60 "$1/build.log" >&2
        fail "dpkg-buildpackage in $1 failed (all of it in $1/build.log)"
    fi
    echo "package-check: built in $(($(date +%s) - started)) s" >&2
}

first_started=$(date +%s)
build "$work/a" UTC C 022
# At least a minute between the two builds' starts, whatever the first took.
wait=$((first_started + 60 - $(date +%s)))
[ "$wait" -le 0 ] || sleep "$wait"
build "$work/b" Pacific/Kiritimati C.UTF-8 002

# ---- reproducible: the same bytes ----
differ=0
for deb in "$work"/a/*.deb; do
    name=$(basename "$deb")
    [ -f "$work/b/$name" ] || fail "the second build made no $name"
    if cmp -s "$deb" "$work/b/$name"; then
        echo "same: $name $(sha256sum <"$deb" | cut -c1-16)"
    else
        differ=1
        echo "DIFFERENT: $name"
        if command -v diffoscope >/dev/null; then
            diffoscope --text "$work/$name.diff.txt" "$deb" "$work/b/$name" >/dev/null 2>&1 || true
            echo "  diffoscope: $work/$name.diff.txt"
        fi
    fi
done
[ "$(ls "$work"/a/*.deb | wc -l)" -eq "$(ls "$work"/b/*.deb | wc -l)" ] || fail "the builds made different sets of packages"
[ "$differ" -eq 0 ] || fail "the two builds' packages differ"

# ---- lintian ----
changes=$(ls "$work"/a/*.changes)
echo "lintian $(basename "$changes"):"
lintian --fail-on error,warning --display-info "$changes" 2>&1 | grep -v 'running with root privileges' >"$work/lintian.txt" || true
if [ -s "$work/lintian.txt" ]; then cat "$work/lintian.txt"; else echo "  (no tags, overridden ones aside)"; fi
lintian --fail-on error,warning "$changes" >/dev/null 2>&1 || fail "lintian found errors or warnings"

# ---- the telnet service's units ----
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
architecture=$(dpkg --print-architecture)
unpacked="$work/unpacked"
mkdir -p "$unpacked"
dpkg-deb -x "$work/a/zinthos_${version}_${architecture}.deb" "$unpacked/zinthos"
units="$unpacked/zinthos/lib/systemd/system"
(cd "$units" && systemd-analyze security --offline=yes --threshold=20 --no-pager zinthos-telnet.service) |
    tail -n 1
(cd "$units" && systemd-analyze security --offline=yes --threshold=20 zinthos-telnet.service >/dev/null 2>&1) ||
    fail "zinthos-telnet.service's exposure is above 2.0"
# Verified in a root of the package and this system's own units (the
# targets they are ordered against); the manual pages are not looked up.
dpkg-deb -x "$work/a/zinthos_${version}_${architecture}.deb" "$unpacked/verify-root"
cp -r -n /lib/systemd/system/. "$unpacked/verify-root/lib/systemd/system/"
systemd-analyze verify --man=no --root="$unpacked/verify-root" \
    /lib/systemd/system/zinthos-telnet.socket /lib/systemd/system/zinthos-telnet.service ||
    fail "systemd-analyze verify: the telnet units"

# ---- the recorder without and with zinthos-video ----
recorder="$unpacked/zinthos/usr/games/zinthos-record"
if "$recorder" --quiet "$work/show.mp4" 2>"$work/without-video.txt"; then
    fail "the recorder wrote an MP4 without zinthos-video"
fi
grep -q "comes with the package zinthos-video" "$work/without-video.txt" ||
    fail "without zinthos-video the recorder said: $(cat "$work/without-video.txt")"
echo "without zinthos-video: $(cat "$work/without-video.txt")"
dpkg-deb -x "$work/a/zinthos-video_${version}_${architecture}.deb" "$unpacked/zinthos"
"$recorder" --quiet --key-at 1500 "$work/show.mp4" || fail "with zinthos-video the recorder wrote no MP4"
echo "with zinthos-video: an MP4 of $(stat -c %s "$work/show.mp4") bytes"

for deb in "$work"/a/*.deb; do
    echo "$(basename "$deb"): Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB, $(stat -c %s "$deb") bytes"
done
echo "package-check: passed (packages in $work/a)"
