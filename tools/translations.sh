#!/usr/bin/env bash
# The translation catalogue (resources/translations): lupdate reads every text marked in the
# program and brings the .ts files up to date; the English is then written in Qt Linguist or any
# text editor. "check" changes nothing and fails when a text of the program is missing from the
# catalogue, left unfinished or has no English, or when the catalogue holds texts the program no
# longer has.
# Usage: tools/translations.sh update|check
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)

# The Qt-free layers (read by the command line too) and the window's own.
declare -A folders=(
    [core_en]="model file link cli"
    [window_en]="toolkit resources controls app"
)

update() { # $1: catalogue name, $2: the .ts file to write
    # shellcheck disable=SC2086
    "$lupdate" -silent -locations none -no-obsolete -source-language ru -target-language en \
        -extensions cpp,h ${folders[$1]} -ts "$2" 2> >(grep -v "undeclared qualified class" >&2)
}

case ${1:-} in
update)
    for name in "${!folders[@]}"; do
        update "$name" "resources/translations/vorlend_$name.ts"
    done
    ;;
check)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    failed=0
    for name in "${!folders[@]}"; do
        ts=resources/translations/vorlend_$name.ts
        cp "$ts" "$scratch/"
        update "$name" "$scratch/${ts##*/}"
        if ! cmp -s "$ts" "$scratch/${ts##*/}"; then
            echo "$ts is not up to date with the program's texts (tools/translations.sh update):"
            diff "$ts" "$scratch/${ts##*/}" | grep '^[<>].*<source>' || true
            failed=1
        fi
        if grep -n -B2 'type="unfinished"\|<translation></translation>\|<translation/>' "$scratch/${ts##*/}" |
            grep '<source>'; then
            echo "$ts: the texts above have no finished English"
            failed=1
        fi
    done
    exit $failed
    ;;
*)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
