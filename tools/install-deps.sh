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
$as_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing >&2
