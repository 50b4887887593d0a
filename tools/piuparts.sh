#!/bin/sh
# piuparts.sh [--keep] NEW_DEBS_DIR [MIRROR]: piuparts on the Debian
# packages in NEW_DEBS_DIR (the .debs of dpkg-buildpackage, such as
# tools/package_check.sh leaves in .pkg/check/a): each package installed
# and purged in a minimal Debian 12, and upgraded from the previous
# version, the one .deb that `make deb` made before the packages were
# split (built here from the last commit without debian/, in a clone),
# offered to piuparts in a local repository. Three runs: zinthos alone,
# zinthos with zinthos-video, zinthos-web.
#
# MIRROR: a Debian mirror's URL, by default the first one that apt's
# sources on this machine use for Debian 12. It needs root (it asks
# sudo) and some ten minutes; the work is under .pkg/piuparts (its logs
# beside it), removed at the end unless --keep. Not part of make test.
# Last, in a copy of the same minimal root, it says what
# `apt-get install zinthos` would bring in, with and without the
# recommended packages.
set -eu

suite=bookworm
keep=false
new=""
mirror=""
for argument in "$@"; do
    case "$argument" in
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        --keep) keep=true ;;
        -*) echo "piuparts.sh: unknown option $argument (see --help)" >&2; exit 2 ;;
        *) if [ -z "$new" ]; then new=$argument; else mirror=$argument; fi ;;
    esac
done
if [ -z "$new" ]; then
    echo "usage: $0 [--keep] NEW_DEBS_DIR [MIRROR]" >&2
    exit 2
fi

repository=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
new=$(cd "$new" && pwd)
. "$repository/tools/apt_mirror.sh"
[ -n "$mirror" ] || mirror=$(mirror_from_apt_sources)
if [ -z "$mirror" ]; then
    echo "piuparts.sh: apt's sources name no mirror for $suite; give one: $0 NEW_DEBS_DIR MIRROR" >&2
    exit 1
fi
for program in piuparts debootstrap dpkg-scanpackages; do
    command -v "$program" >/dev/null || { echo "piuparts.sh: no $program (make deps installs it)" >&2; exit 1; }
done

work="$repository/.pkg/piuparts"
rm -rf "$work"
mkdir -p "$work/old" "$work/repository" "$work/tmp"

version=$(dpkg-parsechangelog -l "$repository/debian/changelog" -S Version)
architecture=$(dpkg --print-architecture)
deb() {
    file="$new/${1}_${version}_$2.deb"
    [ -f "$file" ] || { echo "piuparts.sh: no $file" >&2; exit 1; }
    echo "$file"
}
zinthos=$(deb zinthos "$architecture")
video=$(deb zinthos-video "$architecture")
web=$(deb zinthos-web all)

# The previous version: the single package of the last commit before the
# Debian source package, as `make deb` built it.
previous=$(git -C "$repository" log --diff-filter=A --format=%H -- debian/changelog | tail -n 1)
git clone -q --no-local "$repository" "$work/old/zinthos"
git -C "$work/old/zinthos" checkout -q "$previous^"
echo "piuparts.sh: building the previous version's .deb (commit $(git -C "$work/old/zinthos" rev-parse --short HEAD))" >&2
old_deb=$("$work/old/zinthos/tools/make_deb.sh" "$work/old/build" 2>"$work/old/build.log") || {
    tail -n 40 "$work/old/build.log" >&2
    exit 1
}
cp "$old_deb" "$work/repository/"
(cd "$work/repository" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)
echo "piuparts.sh: previous version $(dpkg-deb -f "$old_deb" Version) in $work/repository" >&2

# One base root for every run, made once.
base="$work/base.tgz"
echo "piuparts.sh: Debian $suite from $mirror" >&2
unshare --mount --propagation private piuparts --distribution="$suite" --mirror="$mirror" --tmpdir="$work/tmp" \
    --save="$base" --no-upgrade-test "$web" >"$work/base.log" 2>&1 || {
    tail -n 40 "$work/base.log" >&2
    echo "piuparts.sh: FAIL: zinthos-web (install, purge) (log: $work/base.log)" >&2
    exit 1
}
echo "piuparts.sh: zinthos-web: install, purge: passed" >&2

# run NAME DEB...: install and purge, and the upgrade from the previous
# version where the local repository has it.
status=0
run() {
    name=$1
    shift
    log="$work/$name.log"
    if unshare --mount --propagation private piuparts --distribution="$suite" --mirror="$mirror" --tmpdir="$work/tmp" \
        --basetgz="$base" --bindmount="$work/repository" \
        --extra-repo="deb [trusted=yes] file://$work/repository ./" \
        "$@" >"$log" 2>&1; then
        echo "piuparts.sh: $name: passed" >&2
    else
        tail -n 40 "$log" >&2
        echo "piuparts.sh: FAIL: $name (log: $log)" >&2
        status=1
    fi
    grep -E '^[0-9hms:. ]*(INFO|ERROR): (PASS|FAIL|Installation of)' "$log" >&2 || true
}
run zinthos "$zinthos"
run zinthos-with-video "$zinthos" "$video"

# What installing zinthos brings into the minimal root, from the mirror
# and the new packages (in a local repository inside a copy of the root).
root="$work/root"
mkdir -p "$root/zinthos-repository"
tar -xzf "$base" -C "$root"
cp "$new"/*.deb "$root/zinthos-repository/"
(cd "$root/zinthos-repository" && dpkg-scanpackages . >Packages 2>/dev/null)
echo "deb [trusted=yes] file:///zinthos-repository ./" >"$root/etc/apt/sources.list.d/zinthos.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
chroot "$root" apt-get -q update >"$work/apt-update.log" 2>&1 || { tail -n 20 "$work/apt-update.log" >&2; exit 1; }
# pulled_in OPTION... PACKAGE...: what installing them brings in, and its
# installed size.
pulled_in() {
    packages=$(chroot "$root" apt-get -s install "$@" | awk '/^Inst / {print $2}' | sort)
    kib=0
    for package in $packages; do
        size=$(chroot "$root" apt-cache show --no-all-versions "$package" | sed -n 's/^Installed-Size: //p' | head -n 1)
        kib=$((kib + ${size:-0}))
    done
    echo "$(echo "$packages" | wc -w) packages, $((kib / 1024)) MiB installed:" $packages
}
# (piuparts may have turned the recommendations off in its root.)
echo "apt-get install zinthos: $(pulled_in -o APT::Install-Recommends=true zinthos)"
echo "apt-get install --no-install-recommends zinthos: $(pulled_in --no-install-recommends zinthos)"
echo "apt-get install --no-install-recommends zinthos zinthos-video: $(pulled_in --no-install-recommends zinthos zinthos-video)"

if [ "$status" -eq 0 ] && ! $keep; then
    rm -rf "$work"
else
    echo "piuparts.sh: the work and its logs are in $work" >&2
fi
exit "$status"
