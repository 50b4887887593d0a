#!/bin/sh
# desktop_files.sh SOURCE_DIR BUILD_DIR: the desktop entry and the
# AppStream metainfo pass their validators, and say what the build made:
# its programs, its licence, its release (debian/changelog's newest
# entry) and, where the build has a homepage to publish it at, its
# screenshot.
set -eu
source_dir=$1 build_dir=$2
here=$(dirname "$0")
. "$here/check_lib.sh"

id=bbs.zinthos.zinthos
desktop="$source_dir/packaging/zinthos.desktop"
metainfo="$build_dir/packaging/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate: $metainfo"

grep -q '^Exec=zinthos$' "$desktop" || fail "the entry does not start zinthos"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no MIT licence"
for program in zinthos zinthos-record zinthos-term; do
    grep -q "<binary>$program</binary>" "$metainfo" || fail "the metainfo does not provide $program"
done
version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
date=$(date -u -d "$(sed -n '/^ -- /{s/^.*>  //p;q}' "$source_dir/debian/changelog")" +%Y-%m-%d)
grep -q "<release version=\"$version\" date=\"$date\"/>" "$metainfo" ||
    fail "the metainfo's release is not the changelog's $version of $date"

homepage=$(cache_value "$build_dir" ZINTHOS_HOMEPAGE)
if [ -n "$homepage" ]; then
    # The screenshot the metainfo describes is the one the build took.
    screenshot="$build_dir/packaging/screenshots/advert.png"
    size=$(identify -format '%wx%h' "$screenshot")
    grep -q "<image type=\"source\" width=\"${size%x*}\" height=\"${size#*x}\">$homepage/" "$metainfo" ||
        fail "the metainfo's screenshot is not the screenshot ($size) at $homepage"
else
    # Nowhere to publish: no address at all, rather than one that leads
    # nowhere.
    if grep -q -e '<url' -e '<screenshot' "$metainfo"; then
        fail "the metainfo names an address though the build has no homepage"
    fi
fi
