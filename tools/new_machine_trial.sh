#!/bin/sh
# The new-machine trial: the README's set-up followed on a fresh Debian 12.
# It makes a minimal Debian root with debootstrap, adds a user with sudo,
# and as that user: installs what the README says a fresh machine needs
# first, clones this repository (its committed HEAD), runs `make test`, and
# then `make run` on a virtual X server with a key typed, which must end
# the show with exit status 0.
#
#   tools/new_machine_trial.sh [--keep] [--make=TARGET] [MIRROR]
#
# MIRROR: a Debian mirror's URL, by default the first one that apt's
# sources on this machine use for Debian 12. It takes about eight
# minutes (most of it `make test`) and 2.5 GB under /var/tmp, and needs
# root (it asks sudo).
# The root is removed when the trial passes (--keep leaves it) and kept
# for a look when it fails; each step's output is in a log beside it.
# --make=TARGET runs that make target in place of `make test` (say
# test-web, for the page in Chromium as that user, in a few minutes).
set -eu

suite=bookworm
user=trial
keep=false
target=test
mirror=""
for argument in "$@"; do
    case "$argument" in
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        --keep) keep=true ;;
        --make=?*) target=${argument#--make=} ;;
        -*) echo "new_machine_trial: unknown option $argument (see --help)" >&2; exit 2 ;;
        *) mirror=$argument ;;
    esac
done

# The target goes into a command line in the root: a make target's name
# and nothing else.
case "$target" in
    *[!a-z0-9-]*) echo "new_machine_trial: --make takes a make target such as test-web, not $target" >&2; exit 2 ;;
esac

repository=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

. "$repository/tools/apt_mirror.sh"

[ -n "$mirror" ] || mirror=$(mirror_from_apt_sources)
if [ -z "$mirror" ]; then
    echo "new_machine_trial: apt's sources name no mirror for $suite; give one: $0 MIRROR" >&2
    exit 1
fi

# Only the trial needs debootstrap, so it is not among tools/deps.
if ! command -v debootstrap >/dev/null 2>&1; then
    echo "new_machine_trial: installing debootstrap" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap debian-archive-keyring >/dev/null
fi

work=$(mktemp -d /var/tmp/zinthos-trial.XXXXXX)
root=$work/root
started=$(date +%s)
step_started=$started

elapsed() { echo "$(( ($(date +%s) - $1) / 60 )) min $(( ($(date +%s) - $1) % 60 )) s"; }

# Runs a step with its output in $work/NAME.log; on failure shows the end
# of the log and keeps the root.
step() {
    name=$1
    shift
    echo "new_machine_trial: $name ..." >&2
    step_started=$(date +%s)
    if ! "$@" >"$work/$name.log" 2>&1; then
        echo "new_machine_trial: $name failed after $(elapsed "$step_started"); the end of $work/$name.log:" >&2
        tail -n 40 "$work/$name.log" >&2
        echo "new_machine_trial: the root is kept in $root" >&2
        exit 1
    fi
    echo "new_machine_trial: $name took $(elapsed "$step_started")" >&2
}

# The committed project, as a user would clone it; the branch checked out
# here is the one checked out there.
bundle_repository() {
    branch=$(git -C "$repository" symbolic-ref --quiet --short HEAD || true)
    git -C "$repository" bundle create "$root/tmp/zinthos.bundle" HEAD ${branch:+"$branch"}
    chmod 0644 "$root/tmp/zinthos.bundle"
}

# Debian as its installer leaves it: a user in the sudo group, the package
# lists fetched, a name server to reach the mirror.
set_up_root() {
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    chroot "$root" useradd --create-home --shell /bin/bash --groups sudo "$user"
    echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
    chmod 0440 "$root/etc/sudoers.d/$user"
    chroot "$root" apt-get update
    bundle_repository
}

# debootstrap mounts /proc and /sys in the root while it works: in a
# mount namespace of its own, whatever it leaves mounted goes with it.
make_root() {
    unshare --mount --propagation private debootstrap --variant=minbase --include=sudo "$suite" "$root" "$mirror"
}

# Runs a command in the root as the user, in a mount namespace of its own:
# the file systems mounted for it go when it ends, and none of the host's
# is touched.
as_user() {
    unshare --mount --propagation private sh -c '
        set -e
        root=$1
        shift
        mount -t proc proc "$root/proc"
        mount -t sysfs -o ro sysfs "$root/sys"
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
        mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
        exec chroot "$root" runuser --login "$0" -c "$*"
    ' "$user" "$root" "$@"
}

# The README's run command with no screen: a virtual X server, the window
# found once it is shown, a key typed, and the show's own exit status.
headless_run() {
    as_user '
        set -e
        cd zinthos
        Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp &
        server=$!
        trap "kill $server" EXIT
        export DISPLAY=:7
        for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
        timeout 120 make run &
        show=$!
        timeout 60 xdotool search --sync --onlyvisible --name "ZINTHOS BBS" >/dev/null
        xdotool key space
        wait $show
    '
}

echo "new_machine_trial: Debian $suite from $mirror into $root" >&2
step debootstrap make_root
step set-up set_up_root
step first-needs as_user 'sudo apt-get install -y git make'
step clone as_user 'git clone /tmp/zinthos.bundle zinthos'
step "make-$target" as_user "cd zinthos && make $target"
step make-run headless_run
echo "new_machine_trial: passed in $(elapsed "$started"): git make, make $target, make run (key typed, exit 0)" >&2
grep -E "tests passed|tests failed|^Ran [0-9]+ tests|^OK" "$work/make-$target.log" >&2 || true

if $keep; then
    echo "new_machine_trial: the root is kept in $root" >&2
else
    rm -rf --one-file-system "$work"
fi
