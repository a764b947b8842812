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
# Each file is its own unit here, so the compile commands name the files clang-tidy checks.
cmake -S . -B build-lint -G Ninja -DVORLEND_TESTS=OFF -DVORLEND_BENCH=OFF -DVORLEND_UNITY=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Runs one clang-tidy script (tools/SCRIPT) into build-lint/tidy-NAME.log and shows its
# findings, or its summary line when there are none.
tidy() {
    local name=$1 script=$2 log=build-lint/tidy-$1.log
    shift 2
    python3 "tools/$script" build-lint "$@" >"$log" 2>&1 || {
        grep -E -A3 "(warning|error):" "$log"
        echo "lint: clang-tidy found faults" >&2
        exit 1
    }
    tail -n1 "$log"
}
jobs=${VORLEND_JOBS:-2}
# The static analyzer follows paths only through the file it is given (in a unit of #include
# lines it would analyse nothing), so it checks each file of the Qt-free layers alone, with the
# analyzer checks .clang-tidy enables; files found clean before with the same includes are not
# checked again (tools/tidy_runner.py says how it knows). The Qt layers go without it: it cannot
# follow Qt's ownership (a widget deleted with its parent, the shared count of QPointer) and
# reports leaks and double deletes that are none.
analyzer=$(clang-tidy --list-checks | grep -o 'clang-analyzer-[^ ]*' | paste -sd, -)
tidy analyzer tidy_runner.py '(model|file|link|cli|tools)' "$jobs" "-checks=-*,$analyzer"
# Every other check on every layer, one translation unit per target (tools/tidy-unity.py says
# why). A unit of #include lines trips bugprone-suspicious-include by its nature; the search
# below stands in.
tidy checks tidy-unity.py '(model|file|link|cli|tools|resources|toolkit|controls|app)' "$jobs" \
    -checks=-clang-analyzer-*,-bugprone-suspicious-include
if git grep -n -E '^\s*#\s*include\s*[<"][^">]*\.(c|cc|cpp|cxx)[">]' -- '*.cpp' '*.h'; then
    echo "lint: a source file (.c, .cc, .cpp, .cxx) is included; include its header" >&2
    exit 1
fi
echo "lint: $(($(date +%s) - start)) s"
