#!/bin/sh
# deb_checks.sh CHECK SOURCE_DIR BUILD_DIR DEB_BUILD_DIR: the .deb that
# tools/make_deb.sh built in DEB_BUILD_DIR (the deb_builds fixture).
#   contents   its files and their modes against installed_files.txt and
#              against a direct install of the same build; its control fields
#   lintian    no errors; the tags left are printed
#   extracted  unpacked with dpkg-deb -x into a scratch root, the recorder
#              run from there writes the build's own GIF and MP4
set -eu
check=$1 source_dir=$2 build_dir=$3 deb_build=$4
here=$(dirname "$0")
. "$here/check_lib.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$deb_build/CMakeCache.txt")
architecture=$(dpkg --print-architecture)
deb="$deb_build/zinthos_${version}_${architecture}.deb"
[ -f "$deb" ] || fail "no $deb"

field() {
    dpkg-deb --field "$deb" "$1"
}

case $check in
contents)
    expected_files "$here/installed_files.txt" "$deb_build" | sed 's|^|usr/|' >"$scratch/expected"
    dpkg-deb --contents "$deb" >"$scratch/listing"
    grep -v '^d' "$scratch/listing" | awk '{print $6}' | sed 's|^\./||' | sort >"$scratch/packed"
    same_files ".deb" "$scratch/expected" "$scratch/packed"
    # The install rules themselves, for the prefix the package has.
    cmake -E env DESTDIR="$scratch/stage" cmake --install "$deb_build" >/dev/null
    (cd "$scratch/stage" && find . -type f | sed 's|^\./||' | sort) >"$scratch/installed"
    same_files "the .deb against its build's install" "$scratch/installed" "$scratch/packed"
    # Owned by root; programs executable, everything else not.
    awk '$1 !~ /^d/ {print $1, $2, $6}' "$scratch/listing" | while read -r mode owner name; do
        [ "$owner" = root/root ] || fail "$name is owned by $owner"
        case $name in
        ./usr/bin/* | ./usr/games/*) want=-rwxr-xr-x ;;
        *) want=-rw-r--r-- ;;
        esac
        [ "$mode" = "$want" ] || fail "$name has mode $mode, not $want"
    done
    [ "$(field Package)" = zinthos ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
    [ "$(field Architecture)" = "$architecture" ] || fail "Architecture: $(field Architecture)"
    [ "$(field Section)" = games ] || fail "Section: $(field Section)"
    depends=$(field Depends)
    echo "$depends" | tr ',' '\n' | awk '{print $1}' >"$scratch/depends"
    for library in libc6 libstdc++6 libsdl2-2.0-0 libgif7 libpng16-16 libx11-6; do
        grep -q -x -F "$library" "$scratch/depends" || fail "Depends lacks $library: $depends"
    done
    # The video module's libraries, which only it links.
    grep -q '^libavcodec' "$scratch/depends" || fail "Depends lacks libavcodec: $depends"
    grep -q '^libwebpmux' "$scratch/depends" || fail "Depends lacks libwebpmux: $depends"
    echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $(wc -l <"$scratch/packed") files"
    echo "Depends: $depends"
    ;;
lintian)
    # Lintian warns when run as root, which a test machine may be.
    lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges' ||
        [ $? -eq 1 ]
    lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian found errors"
    ;;
extracted)
    root="$scratch/root"
    dpkg-deb -x "$deb" "$root"
    mkdir "$scratch/work"
    path="$root/usr/bin:$root/usr/games:/usr/bin:/bin"
    for program in "$root/usr/games/zinthos" "$root/usr/games/zinthos-record" "$root/usr/games/zinthos-term" \
        "$root/usr/$(module_dir "$deb_build")/zinthos-record-video.so"; do
        no_build_paths "$program"
    done
    clean_run "$scratch/work" "$path" zinthos-record --quiet show.gif
    "$build_dir/apps/zinthos-record" --quiet "$scratch/reference.gif"
    cmp "$scratch/work/show.gif" "$scratch/reference.gif" ||
        fail "the packaged recorder's GIF differs from the build's"
    same_video "$scratch/work" "$path" "the packaged recorder"
    said=$(clean_run "$scratch/work" "$path" zinthos --version)
    [ "$said" = "zinthos $version" ] || fail "the packaged zinthos --version said: $said"
    cmp "$root/usr/share/games/zinthos/ZINTHOS.COM" "$build_dir/apps/dos/ZINTHOS.COM" ||
        fail "the packaged ZINTHOS.COM differs from the build's"
    echo "extracted into $root; the recorder ran from there"
    ;;
*)
    fail "no check $check"
    ;;
esac
