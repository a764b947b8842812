#!/usr/bin/env bash
# The code's gates: every C++ file as .clang-format lays it out, each folder including only the
# folders it may use and no include cycles (tools/check-layers.py), and clang-tidy's checks
# (.clang-tidy) clean on every folder of the program: the Qt-free layers (model/, file/, link/,
# cli/, tools/) with every check, the Qt layers (resources/, toolkit/, controls/, app/) without
# the static analyzer. The -Werror build is the sanitizer run's (tools/sanitize-test.sh).
#
# Usage: tools/lint.sh   (as root on Debian 12; installs what it needs with apt-get)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --lint

start=$(date +%s)
echo "== clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== layers"
python3 tools/check-layers.py

echo "== clang-tidy"
# Configuring is enough: no program file includes a generated one. The GUI brings cli/ too.
cmake -S . -B build-lint -G Ninja -DVORLEND_TESTS=OFF -DVORLEND_BENCH=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
tidy() {
    local log=build-lint/tidy-$1.log
    shift
    run-clang-tidy -quiet -p build-lint -j "${VORLEND_JOBS:-2}" "$@" >"$log" 2>&1 || {
        sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 "(warning|error):"
        echo "lint: clang-tidy found faults" >&2
        exit 1
    }
}
tidy plain "$(pwd)/(model|file|link|cli|tools)/.*\.cpp$"
# Without the static analyzer: it cannot follow Qt's ownership (a widget deleted with its
# parent, the shared count of QPointer) and reports leaks and double deletes that are none,
# and it would double the run's time.
tidy qt -checks=-clang-analyzer-* \
    -header-filter='^.*/(resources|toolkit|controls|app)/.*\.h$' \
    "$(pwd)/(resources|toolkit|controls|app)/.*\.cpp$"
echo "lint: $(($(date +%s) - start)) s"
