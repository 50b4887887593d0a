#!/bin/sh
# build_in_clean_root.sh [--keep] [MIRROR]: dpkg-buildpackage -us -uc -b
# of the committed HEAD in a minimal Debian 12 (debootstrap's minbase)
# that has nothing but build-essential and the source's Build-Depends
# (apt-get build-dep): the build and its native tests pass there only
# when the Build-Depends name everything they need. The packages go to
# .pkg/clean-root; the root is removed at the end unless --keep, and
# kept for a look when the build fails. Needs root (it asks sudo), a
# Debian mirror (by default the one apt's sources use) and some fifteen
# minutes. Not part of make test.
set -eu

suite=bookworm
keep=false
mirror=""
for argument in "$@"; do
    case "$argument" in
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        --keep) keep=true ;;
        -*) echo "build_in_clean_root.sh: unknown option $argument (see --help)" >&2; exit 2 ;;
        *) mirror=$argument ;;
    esac
done

repository=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
. "$repository/tools/apt_mirror.sh"
[ -n "$mirror" ] || mirror=$(mirror_from_apt_sources)
[ -n "$mirror" ] || { echo "build_in_clean_root.sh: apt's sources name no mirror for $suite; give one" >&2; exit 1; }

work="$repository/.pkg/clean-root"
root="$work/root"
rm -rf "$work"
mkdir -p "$work"
echo "build_in_clean_root.sh: Debian $suite (minbase) from $mirror into $root" >&2
unshare --mount --propagation private debootstrap --variant=minbase "$suite" "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 || { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
git clone -q --no-local "$repository" "$root/src/zinthos"
git -C "$root/src/zinthos" checkout -q "$(git -C "$repository" rev-parse HEAD)"

# in_root COMMAND: in the root, with /proc, pseudo-terminals and shared
# memory of its own (the tests need them), in a mount namespace of its own.
in_root() {
    unshare --mount --propagation private sh -c '
        root=$1
        shift
        mount -t proc proc "$root/proc"
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
        mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
        exec chroot "$root" env DEBIAN_FRONTEND=noninteractive sh -c "$*"
    ' sh "$root" "$@"
}
in_root "apt-get -q update && apt-get -q -y --no-install-recommends install build-essential fakeroot &&
    cd /src/zinthos && apt-get -q -y --no-install-recommends build-dep ./" >"$work/build-deps.log" 2>&1 ||
    { tail -n 20 "$work/build-deps.log" >&2; exit 1; }
echo "build_in_clean_root.sh: $(in_root "dpkg-query -W | wc -l") packages in the root with the Build-Depends" >&2
if ! in_root "cd /src/zinthos && DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc -b" \
    >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log" >&2
    echo "build_in_clean_root.sh: FAIL: the build (all of it in $work/build.log; the root stays)" >&2
    exit 1
fi
grep -E '^[0-9]+% tests passed' "$work/build.log" >&2 || true
mv "$root"/src/*.deb "$work/"
$keep || rm -rf "$root"
echo "build_in_clean_root.sh: passed; the packages are in $work" >&2
