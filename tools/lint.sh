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
# Each file alone; files found clean before with the same includes are not checked again
# (tools/tidy_runner.py says how it knows).
tidy plain tidy_runner.py '(model|file|link|cli|tools)' "${VORLEND_JOBS:-2}"
# The Qt layers one translation unit per target (tools/tidy-unity.py says why), without the
# static analyzer: it cannot follow Qt's ownership (a widget deleted with its parent, the
# shared count of QPointer) and reports leaks and double deletes that are none. A unit of
# #include lines trips bugprone-suspicious-include by its nature; the search below stands in.
tidy qt tidy-unity.py '(resources|toolkit|controls|app)' "${VORLEND_JOBS:-2}" \
    -checks=-clang-analyzer-*,-bugprone-suspicious-include
if git grep -n -E '^\s*#\s*include\s*[<"][^">]*\.(c|cc|cpp|cxx)[">]' -- '*.cpp' '*.h'; then
    echo "lint: a source file (.c, .cc, .cpp, .cxx) is included; include its header" >&2
    exit 1
fi
echo "lint: $(($(date +%s) - start)) s"
