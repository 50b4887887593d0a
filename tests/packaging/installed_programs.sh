#!/bin/sh
# installed_programs.sh SOURCE_DIR BUILD_DIR WINDOW_TEST: installs the
# build into a temporary prefix (and once more through DESTDIR), checks
# the files against installed_files.txt, and runs the installed programs
# from there with nothing of the build tree on their paths: the recorder
# writes the GIF and the MP4 the build's recorder writes (the MP4 through
# its video module, found beside it), and the window program plays
# on a virtual X server (WINDOW_TEST, installed_window_test.cpp).
set -eu
source_dir=$1 build_dir=$2 window_test=$3
here=$(dirname "$0")
. "$here/check_lib.sh"

prefix="$scratch/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
modules=$(module_dir "$build_dir")
expected_files "$here/installed_files.txt" "$build_dir" >"$scratch/expected"
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$scratch/installed"
same_files "cmake --install --prefix" "$scratch/expected" "$scratch/installed"

# DESTDIR: everything under it, at the prefix's place.
cmake -E env DESTDIR="$scratch/stage" cmake --install "$build_dir" --prefix /opt/zinthos >/dev/null
(cd "$scratch/stage/opt/zinthos" && find . -type f | sed 's|^\./||' | sort) >"$scratch/staged"
same_files "DESTDIR=... cmake --install --prefix /opt/zinthos" "$scratch/expected" "$scratch/staged"
[ "$(ls "$scratch/stage")" = opt ] || fail "DESTDIR holds more than opt/: $(ls "$scratch/stage")"

# The programs' directory: bin, or games in a Debian build.
programs="$prefix/$(cache_value "$build_dir" ZINTHOS_INSTALL_GAMESDIR)"
for program in "$programs/zinthos" "$programs/zinthos-record" "$programs/zinthos-term" \
    "$prefix/$modules/zinthos-record-video.so"; do
    no_build_paths "$program"
done

path="$programs:/usr/bin:/bin"
mkdir "$scratch/work"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
for program in zinthos zinthos-record zinthos-term; do
    said=$(clean_run "$scratch/work" "$path" sh -c "command -v $program")
    [ "$said" = "$programs/$program" ] || fail "$program on the path is $said"
    clean_run "$scratch/work" "$path" "$program" --version >"$scratch/version"
    printf '%s %s\n' "$program" "$version" | cmp -s - "$scratch/version" ||
        fail "$program --version said: $(od -c "$scratch/version")"
    clean_run "$scratch/work" "$path" "$program" --help >"$scratch/help" || fail "$program --help exited with $?"
    grep -q -e '--version' "$scratch/help" || fail "$program --help does not list --version"
done

# The same show, byte for byte, as the build's own recorder writes it.
clean_run "$scratch/work" "$path" zinthos-record --quiet show.gif
"$build_dir/apps/zinthos-record" --quiet "$scratch/reference.gif"
cmp "$scratch/work/show.gif" "$scratch/reference.gif" ||
    fail "the installed recorder's GIF differs from the build's"
same_video "$scratch/work" "$path" "the installed recorder"
cmp "$prefix/$(cache_value "$build_dir" ZINTHOS_INSTALL_GAMEDATADIR)/ZINTHOS.COM" "$build_dir/apps/dos/ZINTHOS.COM" ||
    fail "the installed ZINTHOS.COM differs from the build's"

# The manual pages where man looks under the prefix.
for page in zinthos zinthos-record zinthos-term; do
    man -M "$prefix/share/man" -w "$page" >/dev/null || fail "man finds no page for $page"
done

# Every icon the size its directory says.
for icon in "$prefix"/share/icons/hicolor/*/apps/zinthos.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "$icon is not $size"
done

ZINTHOS_INSTALLED_PROGRAM="$programs/zinthos" ZINTHOS_INSTALLED_PATH="$path" "$window_test"
echo "installed under $prefix: $(wc -l <"$scratch/installed") files; the programs ran from there"
