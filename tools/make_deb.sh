#!/bin/sh
# make_deb.sh [BUILD_DIR]: builds the one Debian package
# zinthos_VERSION_ARCH.deb in BUILD_DIR (build-deb by default) and prints
# its path: a build of the programs alone (no tests) for the prefix /usr,
# with the programs in /usr/games and ZINTHOS.COM in /usr/share/games as
# Debian keeps games, compiled with Debian's flags (dpkg-buildflags:
# optimised, hardened), packed by CPack. A quick way to try the install
# rules as a package; the packages for a distribution come from debian/
# (dpkg-buildpackage, tools/package_check.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-deb}

# dpkg-buildflags maps the current directory out of the debug paths.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The release's time, as dpkg-buildpackage takes it, for whatever the
# tools stamp.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S "$root" -B "$build" >&2 \
    -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DZINTHOS_INSTALL_GAMESDIR=games \
    -DZINTHOS_INSTALL_GAMEDATADIR=share/games/zinthos \
    -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)" >&2
# CPack leaves its staging tree in _CPack_Packages; a stale one would not
# change the package, but the next run starts clean.
rm -rf "$build/_CPack_Packages"
(cd "$build" && cpack -G DEB) >&2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
echo "$build/zinthos_${version}_$(dpkg --print-architecture).deb"
