#!/bin/sh
# telnet_service_trial.sh DEBS_DIR [MIRROR]: the telnet service under a
# real systemd, with its whole sandbox. A minimal Debian 12 with systemd
# (debootstrap) gets the zinthos package of DEBS_DIR and its dependencies,
# the socket unit enabled with a drop-in that moves it to a free port of
# 127.0.0.1, and boots in systemd-nspawn (systemd-container) on this
# machine's network. A scripted caller then connects: the service must
# start on that call as its own dynamic user and send the show, and its
# journal must say where it serves and how the caller's show ended. Needs
# root (it asks sudo) and a few minutes; the root is under
# .pkg/telnet-service, removed at the end unless --keep. Not part of make
# test.
set -eu

suite=bookworm
keep=false
debs=""
mirror=""
for argument in "$@"; do
    case "$argument" in
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        --keep) keep=true ;;
        -*) echo "telnet_service_trial.sh: unknown option $argument (see --help)" >&2; exit 2 ;;
        *) if [ -z "$debs" ]; then debs=$argument; else mirror=$argument; fi ;;
    esac
done
[ -n "$debs" ] || { echo "usage: $0 [--keep] DEBS_DIR [MIRROR]" >&2; exit 2; }

repository=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
. "$repository/tools/apt_mirror.sh"
[ -n "$mirror" ] || mirror=$(mirror_from_apt_sources)
[ -n "$mirror" ] || { echo "telnet_service_trial.sh: apt's sources name no mirror for $suite; give one" >&2; exit 1; }
command -v systemd-nspawn >/dev/null || { echo "telnet_service_trial.sh: no systemd-nspawn (systemd-container)" >&2; exit 1; }
version=$(dpkg-parsechangelog -l "$repository/debian/changelog" -S Version)
deb="$(cd "$debs" && pwd)/zinthos_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "telnet_service_trial.sh: no $deb" >&2; exit 1; }

work="$repository/.pkg/telnet-service"
root="$work/root"
rm -rf "$work"
mkdir -p "$work"
fail() {
    echo "telnet_service_trial.sh: FAIL: $* (the root and logs stay in $work)" >&2
    exit 1
}

echo "telnet_service_trial.sh: Debian $suite with systemd from $mirror" >&2
unshare --mount --propagation private debootstrap --variant=minbase --include=systemd,systemd-sysv,dbus \
    "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || fail "debootstrap (log: $work/debootstrap.log)"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
chroot "$root" sh -c "dpkg -i /tmp/$(basename "$deb") >/dev/null 2>&1;
    DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends -f install" >"$work/install.log" 2>&1 ||
    fail "installing the package (log: $work/install.log)"

# A port that is free on this machine's loopback a moment before the boot.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$root/etc/systemd/system/zinthos-telnet.socket.d"
printf '[Socket]\nListenStream=\nListenStream=127.0.0.1:%s\n' "$port" \
    >"$root/etc/systemd/system/zinthos-telnet.socket.d/listen.conf"
chroot "$root" systemctl enable zinthos-telnet.socket >/dev/null 2>&1 || fail "systemctl enable zinthos-telnet.socket"

# systemd-nspawn wants /run a tmpfs of its own: given one in a mount
# namespace of its own, as the container is.
unshare --mount --propagation private sh -c 'mount -t tmpfs tmpfs /run && exec "$@"' sh \
    systemd-nspawn --quiet --directory="$root" --register=no --keep-unit --boot \
    </dev/null >"$work/boot.log" 2>&1 &
boot=$!
# init_pid: the container's systemd, once it runs.
init_pid() {
    for pid in $(pgrep -P "$(pgrep -P "$boot" || echo 0)" 2>/dev/null || true) $(pgrep -P "$boot" 2>/dev/null || true); do
        case $(readlink "/proc/$pid/exe" 2>/dev/null) in
            */systemd) echo "$pid"; return ;;
        esac
    done
}
in_container() {
    nsenter --target "$init" --mount --pid -- "$@"
}
stop() {
    [ -n "${init:-}" ] && in_container systemctl poweroff >/dev/null 2>&1 || true
    wait "$boot" 2>/dev/null || true
}
trap stop EXIT

init=""
for _ in $(seq 60); do
    init=$(init_pid)
    [ -n "$init" ] && in_container systemctl is-active --quiet zinthos-telnet.socket 2>/dev/null && break
    sleep 1
done
[ -n "$init" ] || fail "the container's systemd did not start (log: $work/boot.log)"
in_container systemctl is-active --quiet zinthos-telnet.socket || fail "zinthos-telnet.socket is not listening"

said=$(python3 - "$port" <<'CALLER'
import socket, sys, time
line = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
line.settimeout(0.5)
data = b""
end = time.time() + 4
while time.time() < end:
    try:
        got = line.recv(65536)
    except socket.timeout:
        continue
    if not got:
        break
    data += got
line.close()
print(len(data))
CALLER
) || fail "no caller got through to 127.0.0.1:$port"
[ "$said" -gt 1000 ] || fail "the caller got $said bytes, not a show"
sleep 1
in_container journalctl --no-pager -u zinthos-telnet.service >"$work/journal.txt" 2>&1 || true
grep -q "serving the show on 127.0.0.1:$port" "$work/journal.txt" || fail "the journal has no 'serving the show' (journal: $work/journal.txt)"
grep -q "caller 127.0.0.1 .* ended: hung up" "$work/journal.txt" || fail "the journal has no end of the caller's show"
user=$(in_container systemctl show --property=User --property=DynamicUser --property=ActiveState zinthos-telnet.service | tr '\n' ' ')
echo "telnet_service_trial.sh: a caller on 127.0.0.1:$port got $said bytes of the show; $user" >&2
grep "zinthos-term" "$work/journal.txt" >&2
stop
trap - EXIT
$keep || rm -rf "$work"
echo "telnet_service_trial.sh: passed" >&2
