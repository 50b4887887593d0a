#!/bin/sh
# desktop_files.sh SOURCE_DIR BUILD_DIR: the desktop entry and the
# AppStream metainfo pass their validators, and say what the build made.
set -eu
source_dir=$1 build_dir=$2
here=$(dirname "$0")
. "$here/check_lib.sh"

desktop="$source_dir/packaging/zinthos.desktop"
metainfo="$build_dir/packaging/zinthos.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
# The component's id is plain zinthos: reverse-DNS ids come from the
# project's domain, and it has none yet (packaging/CMakeLists.txt).
appstreamcli validate --no-net --pedantic --override=cid-desktopapp-is-not-rdns=info "$metainfo" ||
    fail "appstreamcli validate: $metainfo"

grep -q '^Exec=zinthos$' "$desktop" || fail "the entry does not start zinthos"
grep -q '<launchable type="desktop-id">zinthos.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch zinthos.desktop"
# The screenshot the metainfo describes is the one the build took.
screenshot="$build_dir/packaging/screenshots/advert.png"
size=$(identify -format '%wx%h' "$screenshot")
grep -q "<image type=\"source\" width=\"${size%x*}\" height=\"${size#*x}\">" "$metainfo" ||
    fail "the metainfo's screenshot size is not the screenshot's ($size)"
