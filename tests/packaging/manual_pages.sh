#!/bin/sh
# manual_pages.sh SOURCE_DIR BUILD_DIR: the manual pages lint clean, and
# each documents every option its program's --help lists and every exit
# status the program has.
set -eu
source_dir=$1 build_dir=$2
here=$(dirname "$0")
. "$here/check_lib.sh"

# page, program, exit statuses
while read -r page program statuses; do
    source="$source_dir/docs/man/$page"
    mandoc -T lint -W warning "$source" || fail "mandoc -T lint: $page"
    # The formatted page, as a reader sees it.
    mandoc -T utf8 "$source" | col -b >"$scratch/page"
    "$build_dir/apps/$program" --help | grep -o -E -- '--[a-z0-9][a-z0-9-]*' | sort -u >"$scratch/options"
    while read -r option; do
        grep -q -e "$option" "$scratch/page" || fail "$page does not document $option"
    done <"$scratch/options"
    exits=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' "$scratch/page")
    for status in $statuses; do
        echo "$exits" | grep -q -E "^ +$status\b" || fail "$page: no exit status $status"
    done
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -q "^$section" "$scratch/page" || fail "$page has no $section"
    done
done <<LIST
zinthos.6 zinthos 0 1 2 130 143 255
zinthos-record.1 zinthos-record 0 1 2 130 143
zinthos-term.6 zinthos-term 0 1 2
zinthos-advert.1 zinthos-advert 0 1 2
LIST
