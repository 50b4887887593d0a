#!/bin/sh
# Installs the Debian packages the build, the programs and the tests need,
# where they are missing. Uses sudo when not run as root.
set -eu

# One list a feature in tools/deps/, a package name a word, # to the
# end of a line a comment.
packages=$(sed 's/#.*//' "$(dirname "$0")"/deps/*.txt)

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "install-deps: these packages are missing and there is no sudo to install them:$missing" >&2
    exit 1
fi
echo "install-deps: installing$missing" >&2

# apt and dpkg say a great deal; it is kept to be shown when they fail.
log=$(mktemp "${TMPDIR:-/tmp}/install-deps.XXXXXX")
trap 'rm -f "$log"' EXIT
# sudo clears the environment: env sets the front end on the far side of
# it, so that no package stops the install to ask a question. Another
# install running at the same time holds dpkg's lock: wait for it.
apt_get() {
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" >>"$log" 2>&1
}
if ! { apt_get update && apt_get install -y --no-install-recommends $missing; }; then
    cat "$log" >&2
    echo "install-deps: installing the packages failed (apt-get's output above)" >&2
    exit 1
fi
