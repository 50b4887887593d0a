# Shared by the packaging tests (sourced): failing with a message, a
# scratch directory removed at the end, and the comparison of a tree's
# files with installed_files.txt.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zinthos-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# expected_files LIST BUILD_DIR: the list with the directories that
# build installs into put in for GAMES, GAMEDATA and MODULES, sorted;
# without share/doc when the build leaves the documents to debhelper.
expected_files() {
    documents=""
    [ "$(cache_value "$2" ZINTHOS_INSTALL_DOCS)" != OFF ] || documents='\|^share/doc/|d'
    sed -e 's/#.*//' -e '/^ *$/d' -e "$documents" \
        -e "s|^GAMES/|$(cache_value "$2" ZINTHOS_INSTALL_GAMESDIR)/|" \
        -e "s|^GAMEDATA/|$(cache_value "$2" ZINTHOS_INSTALL_GAMEDATADIR)/|" \
        -e "s|^MODULES/|$(module_dir "$2")/|" "$1" | sort
}

# cache_value BUILD_DIR NAME: a setting of that build.
cache_value() {
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# module_dir BUILD_DIR: where that build installs the recorder's video
# module, under the prefix.
module_dir() {
    cache_value "$1" ZINTHOS_INSTALL_RECORD_MODULEDIR
}

# same_files WHAT EXPECTED ACTUAL: fails with the difference.
same_files() {
    if ! diff -u "$2" "$3" >"$scratch/files.diff"; then
        cat "$scratch/files.diff" >&2
        fail "$1: the files differ from installed_files.txt (- missing, + unexpected)"
    fi
}

# no_build_paths BINARY: no run path into a build tree, and every library
# it links resolved outside the build tree.
no_build_paths() {
    if readelf -d "$1" | grep -E 'RPATH|RUNPATH'; then
        fail "$1 carries a run path"
    fi
    libraries=$(env -u LD_LIBRARY_PATH ldd "$1")
    if echo "$libraries" | grep -q 'not found'; then
        echo "$libraries" >&2
        fail "$1: a library is not found"
    fi
    if echo "$libraries" | grep -q -F "$build_dir"; then
        echo "$libraries" >&2
        fail "$1 links a library from the build tree"
    fi
}

# clean_run DIR PATH PROGRAM ARGUMENT...: in DIR, with only PATH and the
# sanitizers' settings in the environment.
clean_run() {
    dir=$1 path=$2
    shift 2
    (cd "$dir" && env -i HOME="$scratch" PATH="$path" \
        ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} \
        ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
        ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} \
        "$@")
}

# same_video DIR PATH WHO: the zinthos-record on PATH, run in DIR, writes
# the MP4 (through its video module) that the build's recorder writes.
same_video() {
    clean_run "$1" "$2" zinthos-record --quiet --key-at 2000 show.mp4 ||
        fail "$3 wrote no MP4"
    "$build_dir/apps/zinthos-record" --quiet --key-at 2000 "$scratch/reference.mp4"
    cmp "$1/show.mp4" "$scratch/reference.mp4" || fail "$3's MP4 differs from the build's"
}
